/*
 * Builds the engine, actors and error list that the animation tests share. The constructor points
 * resource loading at the fixture folder and gathers error messages; Actor then assembles an
 * object tree and hands it a controller loaded by path. Tests advance it with Frames and read the
 * outcome from the objects or through Errors.
 */
#include "AnimFixture.h"

#include "platform/anim/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/system/Log.h"

#include <algorithm>

using namespace platform;

namespace test {

AnimTest::AnimTest() {
    engine.resources().SetRootDirectory(MARLUNE_TESTS_DIR "/platform/anim/fixtures");
    engine.log().Subscribe([this](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error)
            errors.push_back(message);
    });
}

AssetRef<AnimatorController> AnimTest::Controller(const std::string& path) {
    std::string error;
    AssetRef<AnimatorController> controller = engine.resources().Load<AnimatorController>(path, error);
    EXPECT_NE(controller, nullptr) << error;
    return controller;
}

Animator* AnimTest::Actor(const std::string& controllerPath, const std::string& name) {
    GameObject* actor = world.CreateObject(name);
    GameObject* body = world.CreateObject("Body", &actor->transform());
    body->AddComponent<Listener>();
    body->AddComponent<SpriteRenderer>();
    world.CreateObject("Flag", &actor->transform());
    actor->AddComponent<Listener>();
    auto* animator = actor->AddComponent<Animator>();
    // Set last, so the children and components that curves refer to exist by the time the curves
    // are bound.
    animator->SetController(Controller(controllerPath));
    return animator;
}

void AnimTest::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i)
        engine.Frame(seconds);
}

int AnimTest::Errors(const std::string& text) const {
    // Counts messages, not occurrences: one message containing the text twice counts once.
    return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.find(text) != std::string::npos;
    }));
}

} // namespace test
