#pragma once
// A test fixture that boots the main scene in an engine with a fresh data directory, a fixed
// calendar and seed, and drives it in frames of 1/60 s.

#include "core/DontDestroy.h"
#include "core/Scripts.h"
#include "platform/ads/AdService.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Random.h"
#include "quests/Tasks.h"
#include "run/PlayerController.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class GameTest : public ::testing::Test {
protected:
    // Loads "Marlune" (first launch) at `clock` and runs its first frame.
    void Boot(bool developer = false, const char* clock = "2026-12-21T10:00:00") {
        dir = ScratchDirectory("game");
        engine.dataDirectory() = platform::DataDirectory::Open(dir.string()).value;
        engine.calendar().Set(platform::LocalDateTime::Parse(clock).value);
        engine.random().Seed(5);
        if (developer)
            engine.SetLaunchFlag("developer");
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Marlune").Ok());
        Frames(1);
    }
    void TearDown() override {
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Reloads the main scene, as the results and the pause panel do, and runs two frames.
    void Reload() {
        engine.scenes().LoadScene("Marlune");
        Frames(2);
    }

    // Plays the advertisement on screen to its end, as a player who watches it (the game stands
    // still meanwhile).
    void WatchVideo() {
        ASSERT_TRUE(engine.ads().IsShowing()) << "no video on screen";
        for (int i = 0; i < 3600 && engine.ads().IsShowing(); ++i)
            Frames(1);
        ASSERT_FALSE(engine.ads().IsShowing()) << "the video did not end";
    }

    // Root objects with this name, and the first of them.
    int Count(const char* name) {
        int n = 0;
        for (platform::GameObject* root : engine.world().roots())
            n += root->name() == name;
        return n;
    }
    platform::GameObject* Root(const char* name) {
        for (platform::GameObject* root : engine.world().roots())
            if (root->name() == name)
                return root;
        return nullptr;
    }
    // How often the mission event `code` has been reported.
    int Events(int code) { return scripts().tasks->reported.at(code); }

    game::Scripts& scripts() { return *engine.world().FindObjectOfType<game::Scripts>(); }
    game::DontDestroy& dd() { return *scripts().dd; }
    game::PlayerController& pc() { return *scripts().pc; }

    std::filesystem::path dir;
    TestEngine engine;
};
