/*
 * Sets up and drives the game for a test. Boot must come first: it sets the data directory,
 * settings file, date, random seed and launch flag before loading the scene, so that the scene
 * starts with them in place. The other helpers then work on that engine and its world, and
 * TearDown deletes the directory.
 */
#include "tests/support/GameFixture.h"

#include "platform/ads/AdService.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Random.h"
#include "platform/system/Result.h"
#include "tests/support/ScratchDirectory.h"

void GameTest::Boot(bool developer, const char* clock) {
    dir = ScratchDirectory("game");
    engine.dataDirectory() = platform::DataDirectory::Open(dir.string()).value;
    engine.settings().fileName = "settings.json"; // the game's, so choices are kept as in the game
    engine.calendar().Set(platform::LocalDateTime::Parse(clock).value);
    engine.random().Seed(5);
    if (developer)
        engine.SetLaunchFlag("developer");
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Marlune").Ok());
    Frames(1);
}

void GameTest::TearDown() {
    // dir stays empty in a test that never called Boot.
    if (!dir.empty())
        std::filesystem::remove_all(dir);
}

void GameTest::Reload() {
    engine.scenes().LoadScene("Marlune");
    Frames(2);
}

void GameTest::WatchVideo() {
    ASSERT_TRUE(engine.ads().IsShowing()) << "no video on screen";
    // Gives up after 3600 frames, one minute at 60 a second, so a stuck video fails the check
    // below.
    for (int i = 0; i < 3600 && engine.ads().IsShowing(); ++i)
        Frames(1);
    ASSERT_FALSE(engine.ads().IsShowing()) << "the video did not end";
}

int GameTest::Count(const char* name) {
    int n = 0;
    for (platform::GameObject* root : engine.world().roots())
        n += root->name() == name;
    return n;
}

platform::GameObject* GameTest::Root(const char* name) {
    for (platform::GameObject* root : engine.world().roots())
        if (root->name() == name)
            return root;
    return nullptr;
}
