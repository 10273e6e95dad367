/*
 * Forwards the component-facing scheduling calls to the two stores it was given: delayed calls to
 * Invokes, routines to Routines. It keeps no state beyond those references, so both objects must
 * outlive it.
 */
#include "platform/time/TimeScheduler.h"

#include "platform/time/Invokes.h"
#include "platform/time/Routines.h"

namespace platform {

void TimeScheduler::Invoke(Component& target, std::string_view operation, float delay, float repeat) {
    // The result of Add is not passed on; a refused call shows only in the log of Invokes, if one
    // is set.
    invokes_.Add(target, operation, delay, repeat);
}
void TimeScheduler::CancelInvoke(const Component& target, std::string_view operation) {
    invokes_.Cancel(target, operation);
}
void TimeScheduler::CancelAllInvokes(const Component& target) {
    invokes_.CancelAll(target);
}
bool TimeScheduler::IsInvoking(const Component& target, std::string_view operation) const {
    return invokes_.IsPending(target, operation);
}
unsigned long TimeScheduler::StartRoutine(Component& owner, Routine routine) {
    // The routine's first step runs inside this call.
    return routines_.Start(owner, std::move(routine));
}
void TimeScheduler::StopRoutine(unsigned long id) {
    routines_.Stop(id);
}
void TimeScheduler::StopAllRoutines(const Component& owner) {
    routines_.StopAll(owner);
}

} // namespace platform
