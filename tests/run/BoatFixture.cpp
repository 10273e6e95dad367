/*
 * Carries out the steps a boat test is built from: starting a run, putting tagged triggers near
 * the boat and feeding pointer events to the input queue. Queued input takes effect in the frame
 * that follows it, so the pointer helpers run that frame themselves.
 */
#include "BoatFixture.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/time/Time.h"

void BoatTest::Steps(int n) {
    for (int i = 0; i < n; ++i)
        engine.Frame(platform::Time::kFixedDeltaTime);
}

void BoatTest::StartRun() {
    pc().Go();
    // Gives up after 600 frames so that a missed trigger fails instead of hanging. The fatal
    // assertion below leaves only this helper, and the calling test runs on.
    for (int i = 0; i < 600 && !com().leftRight; ++i)
        Frames(1);
    ASSERT_TRUE(com().leftRight) << "the boat never met the control trigger";
}

platform::GameObject* BoatTest::Place(const std::string& tag, float ahead) {
    platform::GameObject* thing = engine.world().CreateObject(tag);
    thing->SetTag(tag);
    thing->AddComponent<platform::BoxCollider2D>()->size = {0.4f, 0.4f};
    platform::Vec3 at = boat().position();
    thing->transform().SetPosition({at.x, at.y + ahead, 0});
    return thing;
}

platform::Ref<platform::GameObject> BoatTest::Touch(const std::string& tag) {
    platform::Ref<platform::GameObject> thing = Place(tag);
    Steps(1);
    return thing;
}

void BoatTest::Press(platform::Vec2 at) {
    Pointer(platform::PointerAction::Down, at);
}
void BoatTest::Move(platform::Vec2 at) {
    Pointer(platform::PointerAction::Move, at);
}
void BoatTest::Release(platform::Vec2 at) {
    Pointer(platform::PointerAction::Up, at);
}

void BoatTest::Pointer(platform::PointerAction action, platform::Vec2 at) {
    engine.input().QueuePointer(action, at);
    Frames(1);
}

void BoatTest::Tap(float seconds, platform::Vec2 moved) {
    engine.input().QueuePointer(platform::PointerAction::Down, kCentre);
    engine.input().QueuePointer(platform::PointerAction::Up, kCentre + moved);
    // Both events fall in this one frame, so its length sets the time since the previous tap.
    engine.Frame(seconds);
}
