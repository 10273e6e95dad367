#pragma once

#include <cstdint>

namespace platform {

// A seeded pseudo-random source (xoshiro256**, seeded through splitmix64). The same seed gives the
// same sequence on every machine and compiler: only integer arithmetic and exact float steps.
class Random {
public:
    // Seeded with `seed`.
    explicit Random(std::uint64_t seed = 0);

    // Restarts the sequence for `seed`.
    void Seed(std::uint64_t seed);

    // A uniform float in [0, 1], both ends included.
    float Value();

    // A uniform float between `min` and `max`, both included (either order).
    float Range(float min, float max);

    // A uniform integer in [min, maxExclusive); `min` when maxExclusive <= min.
    int Range(int min, int maxExclusive);

private:
    std::uint64_t Next();

    std::uint64_t state[4];
};

} // namespace platform
