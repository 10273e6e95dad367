#pragma once
// An engine whose content root is the fixture folder, and an animated object to test with:
// "Actor" (Animator + Listener) with a child "Body" (Listener + SpriteRenderer) and a child
// "Flag". The log's errors are collected.

#include "Listener.h"

#include "platform/anim/Animator.h"
#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

class AnimTest : public ::testing::Test {
protected:
    AnimTest();

    // The controller at `path` under the fixtures; fails the test when it does not load.
    platform::AssetRef<platform::AnimatorController> Controller(const std::string& path);
    // A new actor playing the controller at `path`.
    platform::Animator* Actor(const std::string& controllerPath, const std::string& name = "Actor");
    // Frames of `seconds` each.
    void Frames(int count, float seconds);
    // Errors logged so far that contain `text`.
    int Errors(const std::string& text) const;

    std::vector<std::string> errors; // before the engine, which may log while it goes
    TestEngine engine;
    platform::World& world = engine.world();
};

} // namespace test
