// A live run in steady play asks the heap for nothing: after its first two minutes (the pools
// have grown to what the run holds at most), no frame of the next one allocates, although
// segments are placed and removed, coins are picked up with their sparkles, pickups come and
// storms and enemies pass.

#include "run/Generator.h"

#include "tests/support/AllocationCount.h"
#include "tests/support/LiveRun.h"

#include <gtest/gtest.h>

namespace {

constexpr long kMinute = 60 * 60; // frames

TEST(SteadyAllocation, NoFrameOfAThirdGameMinuteAllocates) {
    marlune::LiveRun run(11);
    ASSERT_TRUE(run.ok());
    run.Frames(2 * kMinute);
    const int coinsBefore = run.pc().coin;
    int segments = 0, allocatingFrames = 0;
    long allocations = 0;
    const game::Generator& generator = *run.engine.world().FindObjectOfType<game::Generator>();
    const platform::Transform* end = generator.endPoint.Get();
    for (long frame = 0; frame < kMinute; ++frame) {
        long before = marlune::AllocationCount();
        run.Frame();
        long made = marlune::AllocationCount() - before;
        if (made > 0 && ++allocatingFrames <= 5)
            ADD_FAILURE() << "frame " << frame << " of the minute allocated " << made << " times";
        allocations += made;
        segments += generator.endPoint.Get() != end;
        end = generator.endPoint.Get();
    }
    ASSERT_TRUE(run.live());
    EXPECT_EQ(allocations, 0) << "in " << allocatingFrames << " frames";
    EXPECT_GT(segments, 10) << "segments were placed";
    EXPECT_GT(run.pc().coin, coinsBefore + 20) << "coins were picked up";
}

} // namespace
