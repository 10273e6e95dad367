#pragma once
// A test fixture that boots the main scene in an engine with a fresh data directory, a fixed
// calendar and seed, and drives it in frames of 1/60 s.

#include "core/DontDestroy.h"
#include "platform/object/World.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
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
    void Boot(bool developer = false, const char* clock = "2026-12-21T10:00:00");
    void TearDown() override;

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Reloads the main scene, as the results and the pause panel do, and runs two frames.
    void Reload();

    // Plays the advertisement on screen to its end, as a player who watches it (the game stands
    // still meanwhile).
    void WatchVideo();

    // Root objects with this name, and the first of them.
    int Count(const char* name);
    platform::GameObject* Root(const char* name);
    // How often the mission event `code` has been reported.
    int Events(int code) { return scripts().tasks->reported.at(code); }

    game::Scripts& scripts() { return *engine.world().FindObjectOfType<game::Scripts>(); }
    game::DontDestroy& dd() { return *scripts().dd; }
    game::PlayerController& pc() { return *scripts().pc; }

    std::filesystem::path dir;
    TestEngine engine;
};
