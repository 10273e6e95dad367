/*
 * Owns a platform::Engine and forwards to it the calls that are not subsystem lookups; those go
 * through services_. The constructor fills services_ from engine_, so engine_ must stay declared
 * first. The destructor is defined here because deleting the engine needs its complete type, which
 * the header only forward-declares.
 */
#include "tests/support/TestEngine.h"

#include "platform/engine/Engine.h"
#include "platform/system/Device.h"

TestEngine::TestEngine() : engine_(std::make_unique<platform::Engine>()), services_(engine_.get()) {}

TestEngine::~TestEngine() = default;

void TestEngine::Frame(float realSeconds) {
    engine_->Frame(realSeconds);
}

void TestEngine::SetLaunchFlag(std::string flag) {
    engine_->SetLaunchFlag(std::move(flag));
}

void TestEngine::SetDevice(std::unique_ptr<platform::Device> device) {
    engine_->SetDevice(std::move(device));
}

void TestEngine::ApplicationPause(bool paused) {
    engine_->ApplicationPause(paused);
}

void TestEngine::ApplicationQuit() {
    engine_->ApplicationQuit();
}

bool TestEngine::quitRequested() const {
    return engine_->quitRequested();
}

const std::string& TestEngine::failure() const {
    return engine_->failure();
}

const std::string& TestEngine::contentFailure() const {
    return engine_->contentFailure();
}
