#pragma once
// TimeScheduler: the Scheduler of components, keeping their delayed calls in Invokes and
// their routines in Routines.

#include "platform/object/Scheduler.h"

namespace platform {

class Invokes;
class Routines;

class TimeScheduler final : public Scheduler {
public:
    TimeScheduler(Invokes& invokes, Routines& routines) : invokes_(invokes), routines_(routines) {}

    void Invoke(Component& target, std::string_view operation, float delay, float repeat) override;
    void CancelInvoke(const Component& target, std::string_view operation) override;
    void CancelAllInvokes(const Component& target) override;
    bool IsInvoking(const Component& target, std::string_view operation) const override;
    unsigned long StartRoutine(Component& owner, Routine routine) override;
    void StopRoutine(unsigned long id) override;
    void StopAllRoutines(const Component& owner) override;

private:
    Invokes& invokes_;
    Routines& routines_;
};

} // namespace platform
