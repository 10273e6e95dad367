#pragma once
// The segment pools: each kind of segment (hard, easy, bonus, storm, underwater) is drawn from
// its own pool of numbers without repetition, and the pool refills once it is empty.

#include <vector>

namespace platform {
class Random;
}

namespace game {

// Fills `pool` with the numbers from..to-1.
void RefillSegments(std::vector<int>& pool, int from, int to);

// Takes a number at random out of `pool` (refilled from..to-1 first if empty), refilling it
// when that was the last.
int DrawSegment(std::vector<int>& pool, int from, int to, platform::Random& random);

} // namespace game
