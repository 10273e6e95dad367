#pragma once
// Drives a run of the booted main scene: physics steps, and the finger through the real input
// queue.

#include "core/DontDestroy.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/time/Time.h"
#include "quests/Tasks.h"
#include "run/Commands.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

class BoatTest : public GameTest {
protected:
    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(platform::Time::kFixedDeltaTime);
    }
    // Starts the run and sails on until the boat has met the control trigger.
    void StartRun() {
        pc().Go();
        for (int i = 0; i < 600 && !com().leftRight; ++i)
            Frames(1);
        ASSERT_TRUE(com().leftRight) << "the boat never met the control trigger";
    }

    // A thing tagged `tag` with a small trigger shape, `ahead` units in front of the boat.
    platform::GameObject* Place(const std::string& tag, float ahead = 0) {
        platform::GameObject* thing = engine.world().CreateObject(tag);
        thing->SetTag(tag);
        thing->AddComponent<platform::BoxCollider2D>()->size = {0.4f, 0.4f};
        platform::Vec3 at = boat().position();
        thing->transform().SetPosition({at.x, at.y + ahead, 0});
        return thing;
    }
    // Places the thing on the boat and delivers the contact.
    platform::Ref<platform::GameObject> Touch(const std::string& tag) {
        platform::Ref<platform::GameObject> thing = Place(tag);
        Steps(1);
        return thing;
    }

    // The finger: each call is one frame.
    static constexpr platform::Vec2 kCentre{270, 480};
    void Press(platform::Vec2 at) { Pointer(platform::PointerAction::Down, at); }
    void Move(platform::Vec2 at) { Pointer(platform::PointerAction::Move, at); }
    void Release(platform::Vec2 at) { Pointer(platform::PointerAction::Up, at); }
    void Pointer(platform::PointerAction action, platform::Vec2 at) {
        engine.input().QueuePointer(action, at);
        Frames(1);
    }
    // A press and release in one frame that lasts `seconds`.
    void Tap(float seconds, platform::Vec2 moved = {}) {
        engine.input().QueuePointer(platform::PointerAction::Down, kCentre);
        engine.input().QueuePointer(platform::PointerAction::Up, kCentre + moved);
        engine.Frame(seconds);
    }

    game::Commands& com() { return *scripts().com; }
    game::PowerUps& pUps() { return *scripts().pUps; }
    platform::Animator& boatAnim() { return *pc().anim; }
    platform::Transform& boat() { return pc().transform(); }
};
