#include "platform/system/Random.h"

namespace platform {

namespace {

std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : state) {
        word = SplitMix64(seed);
    }
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits (exact in a float) over 2^24 - 1, a correctly rounded division: the same on
    // every machine, and both 0 and 1 can come out.
    const auto bits = static_cast<float>(Next() >> 40);
    return bits / 16777215.0f;
}

float Random::Range(float min, float max) {
    // Separate statements so that no compiler fuses them into one multiply-add, which would round
    // differently on machines with and without such an instruction.
    const float span = max - min;
    const float offset = span * Value();
    const float value = min + offset;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws above the largest multiple of `span` are rejected so every result is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = Next();
    while (draw >= limit) {
        draw = Next();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

} // namespace platform
