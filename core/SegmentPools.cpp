/*
 * Draws segment numbers without repeats by erasing each one from the pool as it is taken.
 */
#include "core/SegmentPools.h"

#include "platform/system/Random.h"

namespace game {

void RefillSegments(std::vector<int>& pool, int from, int to) {
    pool.clear();
    for (int n = from; n < to; ++n)
        pool.push_back(n);
}

int DrawSegment(std::vector<int>& pool, int from, int to, platform::Random& random) {
    if (pool.empty())
        RefillSegments(pool, from, to);
    int index = random.Range(0, static_cast<int>(pool.size()));
    int number = pool[index];
    pool.erase(pool.begin() + index);
    // After a refill, the number just drawn can come up again at once.
    if (pool.empty())
        RefillSegments(pool, from, to);
    return number;
}

} // namespace game
