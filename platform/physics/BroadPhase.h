#pragma once
// BroadPhase: every pair of overlapping axis-aligned bounds among many, by sweep and prune:
// the bounds are sorted by their low edge on one axis, then each is compared only with those
// that start before its high edge ends. The axis is the one along which the boxes' centres
// spread most (a run is long in y and only a few lanes wide in x, where sweeping would compare
// everything in a lane). O(n log n + k) for k pairs that overlap on that axis. Its buffers are
// kept between runs, so a steady scene allocates nothing.

#include "platform/physics/Geometry.h"

#include <cstdint>
#include <vector>

namespace platform {

class BroadPhase {
public:
    BroadPhase() { sorted_.reserve(2048); }
    struct Pair {
        uint32_t a, b; // indices into the bounds passed to Find
    };

    // Replaces `pairs` with every pair of `bounds` that overlap (touching counts), each once,
    // in the same order for the same input. The bounds must be finite.
    void Find(const std::vector<Bounds2D>& bounds, std::vector<Pair>& pairs);

private:
    struct Edge {
        float low;
        uint32_t index;
    };
    std::vector<Edge> sorted_;
};

} // namespace platform
