#pragma once
// Drives a run of the booted main scene: physics steps, and the finger through the real input
// queue.

#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/object/World.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/Commands.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace platform {
enum class PointerAction;
}

class BoatTest : public GameTest {
protected:
    // Frames of exactly one physics step each.
    void Steps(int n);
    // Starts the run and sails on until the boat has met the control trigger.
    void StartRun();

    // A thing tagged `tag` with a small trigger shape, `ahead` units in front of the boat.
    platform::GameObject* Place(const std::string& tag, float ahead = 0);
    // Places the thing on the boat and delivers the contact.
    platform::Ref<platform::GameObject> Touch(const std::string& tag);

    // The finger: each call is one frame.
    static constexpr platform::Vec2 kCentre{270, 480};
    void Press(platform::Vec2 at);
    void Move(platform::Vec2 at);
    void Release(platform::Vec2 at);
    void Pointer(platform::PointerAction action, platform::Vec2 at);
    // A press and release in one frame that lasts `seconds`.
    void Tap(float seconds, platform::Vec2 moved = {});

    game::Commands& com() { return *scripts().com; }
    game::PowerUps& pUps() { return *scripts().pUps; }
    platform::Animator& boatAnim() { return *pc().anim; }
    platform::Transform& boat() { return pc().transform(); }
};
