// Half an hour of a live run: what play spawns (sparkles, explosions, segments and their
// things) goes again, so the objects alive and the heap held stay where they were after the
// first minute.

#include "tests/support/AllocationCount.h"
#include "tests/support/LiveRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr long kMinute = 60 * 60; // frames

TEST(LongRun, ObjectsAndHeapStayBoundedOverThirtyGameMinutes) {
    marlune::LiveRun run(7);
    ASSERT_TRUE(run.ok());
    run.Frames(kMinute);
    const size_t objectsAtOne = run.engine.world().objectCount();
    const long heapAtOne = marlune::AllocatedBytes();
    const int coinsAtOne = run.pc().coin;
    size_t mostObjects = 0;
    long mostHeap = 0;
    for (int minute = 2; minute <= 30; ++minute) {
        run.Frames(kMinute);
        ASSERT_TRUE(run.live()) << "the run ended in minute " << minute;
        mostObjects = std::max(mostObjects, run.engine.world().objectCount());
        mostHeap = std::max(mostHeap, marlune::AllocatedBytes());
    }
    EXPECT_GT(run.pc().coin, coinsAtOne + 29 * 20) << "coins were picked up all along, each with its sparkle";
    EXPECT_LE(mostObjects, objectsAtOne * 3 / 2) << "objects after one minute: " << objectsAtOne;
    EXPECT_LE(mostHeap, heapAtOne * 11 / 10) << "heap after one minute: " << heapAtOne << " bytes";
}

} // namespace
