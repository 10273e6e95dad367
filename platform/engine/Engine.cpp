#include "platform/engine/Engine.h"

namespace platform {

Engine::Engine() : world_(this, true) {
    world_.onComponentDestroyed = [this](Component& c) {
        invokes_.CancelAll(c);
        routines_.StopAll(c);
    };
    world_.onComponentDeactivated = [this](Component& c) { routines_.StopAll(c); };
}

Engine::~Engine() {
    world_.onComponentDestroyed = nullptr;
    world_.onComponentDeactivated = nullptr;
}

void Engine::Frame(float realSeconds) {
    int fixedSteps = time_.BeginFrame(realSeconds);
    invokes_.SetNow(time_.time());
    calendar_.Advance(realSeconds);

    input_.BeginFrame(pointerEvents_);                       // 1: input (event system, then keys)
    world_.RunPendingStarts();                               // 2
    for (int i = 0; i < fixedSteps; ++i) {                   // 3
        time_.SetInFixedStep(true);
        world_.RunFixedUpdate();
        // trigger contacts
        time_.SetInFixedStep(false);
    }
    world_.RunPendingStarts();                               // 4
    world_.RunUpdate();
    invokes_.Run(time_.time());                              // 5
    routines_.Run(time_.unscaledTime(), time_.time());
    // 6: animators
    // 7: visibility, then deferred destroys, then a requested scene load
    world_.FlushDestroys();
}

void Engine::ApplicationPause(bool paused) { world_.BroadcastApplicationPause(paused); }

void Engine::ApplicationQuit() {
    world_.BroadcastApplicationQuit();
    quitRequested_ = true;
}

} // namespace platform
