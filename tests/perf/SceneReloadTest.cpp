// Reloading the main scene, as every run's end does, holds the pools to one scene: the old
// scene goes before the new one is built, so the new one takes the blocks the old one left.

#include "../support/GameFixture.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Pool.h"

namespace {

class SceneReload : public GameTest {};

TEST_F(SceneReload, KeepsThePoolsToOneScene) {
    Boot();
    Frames(2); // as many frames as a reload runs, so that what they spawn is in
    const std::size_t afterOne = platform::PoolReservedBytes();
    const std::size_t objects = engine.world().objectCount();
    for (int i = 0; i < 3; ++i) {
        Reload();
        EXPECT_EQ(engine.world().objectCount(), objects) << "reload " << i + 1;
    }
    EXPECT_EQ(platform::PoolReservedBytes(), afterOne) << "the pools grew: two scenes were alive at once";
    EXPECT_EQ(engine.scenes().activeSceneName(), "Marlune");
}

} // namespace
