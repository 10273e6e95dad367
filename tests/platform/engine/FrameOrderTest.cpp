// The frame runs its steps in one fixed order; one frame here exercises every step.

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Result.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace platform;

namespace test {

std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

class Stepper : public Component, public PointerHandler {
    PLATFORM_COMPONENT(Stepper)
public:
    bool armed = false; // log only during the frame under test
    void Log(const char* what) {
        if (armed)
            Steps().push_back(what);
    }
    static void Describe(TypeBuilder<Stepper>& t) {
        t.PLATFORM_OPERATION(Delayed).PLATFORM_OPERATION(AnimationEvent);
    }
    unsigned PointerHooks() const override { return PointerHook::Down; }
    void OnPointerDown(const PointerEvent&) override { Log("1 input"); }
    void Start() override { Log("2 start"); }
    void FixedUpdate() override { Log("3 fixed update"); }
    void OnTriggerEnter2D(Collider2D&) override { Log("3 trigger"); }
    void Update() override {
        Log("4 update");
        if (armed) {
            Invoke("Delayed", 0);
            StartRoutine(Once());
        }
    }
    Routine Once() {
        co_await NextFrame{};
        Log("5 routine");
    }
    void Delayed() { Log("5 delayed call"); }
    void AnimationEvent() { Log("6 animation event"); }
    void OnBecameInvisible() override { Log("7 invisible"); }
    void OnDestroy() override { Log("7 destroy"); }
};
PLATFORM_REGISTER(Stepper)

} // namespace test

namespace {

using test::Stepper;
using test::Steps;

TEST(Frame, StepsRunInTheirFixedOrder) {
    Engine engine;
    World& world = engine.world();
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();

    // A UI element for the pointer, a shape pair for the trigger, a sprite for visibility.
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = world.CreateObject("Button", &canvas->transform());
    button->AddComponent<UiRect>()->StretchToParent();
    button->AddComponent<Image>();
    Stepper* ui = button->AddComponent<Stepper>();

    GameObject* boat = world.CreateObject("Boat");
    boat->AddComponent<Rigidbody2D>();
    boat->AddComponent<BoxCollider2D>();
    boat->AddComponent<SpriteRenderer>()->sprite = "boats/3";
    GameObject* coin = world.CreateObject("Coin");
    coin->transform().SetLocalPosition({50, 0, 0});
    coin->AddComponent<BoxCollider2D>();
    Stepper* stepper = boat->AddComponent<Stepper>();

    auto controller = ParseController(R"({"layers": [{"states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true,
                                  "events": [{"time": 0.01, "operation": "AnimationEvent"}]}}]}]})",
                                      "inline");
    ASSERT_TRUE(controller.Ok()) << controller.error;
    boat->AddComponent<Animator>()->SetController(controller.value);

    engine.Frame(1.0f / 120); // everything started, the sprite seen, no fixed step yet
    // Armed between frames: the next frame is the one under test.
    GameObject* late = world.CreateObject("Late");
    Stepper* lateStepper = late->AddComponent<Stepper>();
    for (Stepper* s : {ui, stepper, lateStepper})
        s->armed = true;
    coin->transform().SetLocalPosition({0, 0, 0}); // overlaps at the next fixed step
    engine.input().QueuePointer(PointerAction::Down, {270, 480});
    Steps().clear();
    engine.Frame(1.0f / 60); // one fixed step (with the half left over), one animation event
    boat->transform().SetLocalPosition({0, 100, 0}); // out of view at the next visibility pass
    world.Destroy(late);
    engine.Frame(1.0f / 120);

    std::vector<std::string> expected = {
        "1 input", "2 start", "3 fixed update", "3 fixed update", "3 fixed update", "3 trigger", "4 update",
        "4 update", "4 update", "5 delayed call", "5 delayed call", "5 delayed call", "6 animation event",
        // the next frame: no fixed step is due; routines started last frame resume
        "4 update", "4 update", "4 update", "5 delayed call", "5 delayed call", "5 delayed call", "5 routine",
        "5 routine", "5 routine", "7 invisible", "7 destroy"};
    EXPECT_EQ(Steps(), expected);
}

} // namespace
