/*
 * Passes a component's requests on to its object, world and scheduler, and turns changes of the
 * enabled flag into hook calls. Everything is reached through gameObject_, which starts out null,
 * so the component must be attached to an object first.
 */
#include "platform/object/Component.h"

#include "platform/object/GameObject.h"
#include "platform/object/Scheduler.h"
#include "platform/object/Services.h"
#include "platform/object/World.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

Services& Component::services() const {
    return gameObject_->world().services();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    // On an inactive object, or once destruction is pending, only the flag changes and no hook
    // runs.
    if (!gameObject_->activeInHierarchy() || destroyPending_)
        return;
    if (on)
        gameObject_->world().ActivateComponent(*this);
    else if (enabledCalled_) {
        // Cleared before the hook, so that a disable reached again from inside OnDisable does not
        // run it twice for one OnEnable.
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
    services().Get<Scheduler>().Invoke(*this, operation, delaySeconds, -1);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    // A negative period becomes 0, which keeps it apart from the -1 that Invoke passes: -0.5 goes
    // on as 0.
    services().Get<Scheduler>().Invoke(*this, operation, delaySeconds, repeatSeconds < 0 ? 0 : repeatSeconds);
}

void Component::CancelInvoke(std::string_view operation) {
    services().Get<Scheduler>().CancelInvoke(*this, operation);
}
void Component::CancelInvoke() {
    services().Get<Scheduler>().CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view operation) const {
    return services().Get<Scheduler>().IsInvoking(*this, operation);
}

unsigned long Component::StartRoutine(Routine routine) {
    return services().Get<Scheduler>().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(unsigned long id) {
    services().Get<Scheduler>().StopRoutine(id);
}
void Component::StopAllRoutines() {
    services().Get<Scheduler>().StopAllRoutines(*this);
}

} // namespace platform
