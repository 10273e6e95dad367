#pragma once
// BroadPhase: every pair of overlapping axis-aligned bounds among many, by sweep and prune:
// the bounds are sorted by their low edge on one axis, then each is compared only with those
// that start before its high edge ends. The axis is the one along which the boxes' centres
// spread most (a run is long in y and only a few lanes wide in x, where sweeping would compare
// everything in a lane). O(n log n + k) for k pairs that overlap on that axis.
//
// The order is kept from call to call: shapes move little between two steps, so last step's
// order is nearly sorted and an insertion sort puts it right in about O(n) (an order that has
// come apart, e.g. on the first call, is sorted afresh). An index keeps its place in the order
// while it names the same shape; indices past the end are dropped and new ones join at the
// back. Its buffers are kept between runs, so a steady scene allocates nothing.

#include "platform/physics/Geometry.h"

#include <cstdint>
#include <vector>

namespace platform {

class BroadPhase {
public:
    BroadPhase() {
        sorted_.reserve(2048);
        present_.reserve(2048);
    }
    struct Pair {
        uint32_t a, b; // indices into the bounds passed to Find
    };

    // Replaces `pairs` with every pair of `bounds` that overlap (touching counts), each once,
    // in the same order for the same input. The bounds must be finite.
    void Find(const std::vector<Bounds2D>& bounds, std::vector<Pair>& pairs);
    // The same, leaving out the pairs in which neither bound is flagged in `reports` (one flag
    // per bound): the shapes that can hear of a contact.
    void Find(const std::vector<Bounds2D>& bounds, const std::vector<uint8_t>& reports,
              std::vector<Pair>& pairs);

    // Edges moved by the insertion sort and full sorts made, since the start (for benchmarks).
    uint64_t moves() const { return moves_; }
    uint64_t fullSorts() const { return fullSorts_; }

private:
    struct Edge {
        float low;
        uint32_t index;
    };
    // Brings sorted_ to the order of `bounds` along the chosen axis.
    void Order(const std::vector<Bounds2D>& bounds, bool onY);

    std::vector<Edge> sorted_;
    std::vector<uint8_t> present_;
    bool onY_ = true;
    uint64_t moves_ = 0, fullSorts_ = 0;
};

} // namespace platform
