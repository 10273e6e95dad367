#include "platform/object/Component.h"

#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (!gameObject_->activeInHierarchy() || destroyPending_)
        return;
    if (on)
        gameObject_->world().ActivateComponent(*this);
    else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
    engine().invokes().Add(*this, operation, delaySeconds);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    engine().invokes().Add(*this, operation, delaySeconds, repeatSeconds < 0 ? 0 : repeatSeconds);
}

void Component::CancelInvoke(std::string_view operation) {
    engine().invokes().Cancel(*this, operation);
}
void Component::CancelInvoke() {
    engine().invokes().CancelAll(*this);
}
bool Component::IsInvoking(std::string_view operation) const {
    return engine().invokes().IsPending(*this, operation);
}

unsigned long Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(unsigned long id) {
    engine().routines().Stop(id);
}
void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

} // namespace platform
