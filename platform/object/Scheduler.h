#pragma once
// Scheduler: the delayed calls and routines of components as the object model sees them.
// Component::Invoke, StartRoutine and the rest go through it; the time layer keeps the calls
// and routines, and the engine provides it among its Services.

#include "platform/object/Routine.h"

#include <string_view>

namespace platform {

class Component;

class Scheduler {
public:
    virtual ~Scheduler() = default;

    // A call of `operation` on `target` after `delay` scaled seconds; with `repeat` >= 0,
    // again every `repeat` seconds.
    virtual void Invoke(Component& target, std::string_view operation, float delay, float repeat) = 0;
    virtual void CancelInvoke(const Component& target, std::string_view operation) = 0;
    virtual void CancelAllInvokes(const Component& target) = 0;
    virtual bool IsInvoking(const Component& target, std::string_view operation) const = 0;

    // A routine owned by `owner`, run to its first wait at once; returns its id (never 0).
    virtual unsigned long StartRoutine(Component& owner, Routine routine) = 0;
    virtual void StopRoutine(unsigned long id) = 0;
    virtual void StopAllRoutines(const Component& owner) = 0;
};

} // namespace platform
