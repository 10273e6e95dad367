#include "platform/engine/Engine.h"

#include "platform/anim/AnimationLoaders.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/render/Sprite.h"

namespace platform {
namespace {
std::vector<std::function<void(Engine&)>>& ConstructionHooks() {
    static std::vector<std::function<void(Engine&)>> hooks;
    return hooks;
}
} // namespace

void Engine::AddConstructionHook(std::function<void(Engine&)> hook) {
    ConstructionHooks().push_back(std::move(hook));
}

Engine::Engine() : resources_(*this), world_(this, true), scenes_(world_, resources_, log_), ads_(*this) {
    SetCurrentAssetSource(&resources_);
    RegisterAudioClipLoader(resources_);
    RegisterAnimationLoaders(resources_);
    RegisterSpriteLoader(resources_);
    world_.onComponentDestroyed = [this](Component& c) {
        invokes_.CancelAll(c);
        routines_.StopAll(c);
    };
    world_.onComponentDeactivated = [this](Component& c) { routines_.StopAll(c); };
    invokes_.SetLog(&log_);
    for (const auto& hook : ConstructionHooks())
        hook(*this);
}

Engine::~Engine() {
    world_.onComponentDestroyed = nullptr;
    world_.onComponentDeactivated = nullptr;
}

void Engine::Frame(float realSeconds) {
    int fixedSteps = time_.BeginFrame(realSeconds);
    invokes_.SetNow(time_.time());
    routines_.BeginFrame(time_.unscaledTime(), time_.time());
    calendar_.Advance(realSeconds);

    input_.BeginFrame(pointerEvents_); // 1: input (event system, then keys)
    eventSystem_.Dispatch(pointerEvents_, time_.realtimeSinceStartup());
    world_.RunPendingStarts();             // 2
    for (int i = 0; i < fixedSteps; ++i) { // 3
        time_.SetInFixedStep(true);
        world_.RunFixedUpdate();
        physics_.Step(); // trigger contacts
        time_.SetInFixedStep(false);
    }
    world_.RunPendingStarts(); // 4
    world_.RunUpdate();
    invokes_.Run(time_.time()); // 5
    routines_.Run();
    ads_.Update();
    animation_.Step(time_.deltaTime(), time_.unscaledDeltaTime()); // 6: animators
    // 7: visibility, then deferred destroys, then a requested scene load
    visibility_.Run();
    world_.FlushDestroys();
    scenes_.Update();
    // Audio last: every start, stop and destroy of the frame is in, so each voice reaches
    // the backend once with the frame's final state.
    audio_.Update(time_.unscaledDeltaTime());
}

bool Engine::HasLaunchFlag(std::string_view flag) const {
    for (const std::string& f : launchFlags_)
        if (f == flag)
            return true;
    return false;
}

void Engine::ApplicationPause(bool paused) {
    world_.BroadcastApplicationPause(paused);
}

void Engine::ApplicationQuit() {
    world_.BroadcastApplicationQuit();
    quitRequested_ = true;
}

} // namespace platform
