/*
 * Keeps a list of delayed calls and runs the due ones, looking each operation up by name when it
 * fires. Add checks the name and stamps the call with a due time and a rising order number; Run
 * sets the clock, then takes the earliest due call again and again until none is left. Cancelling
 * matches the stored target id, so it does not need the Ref to be alive.
 */
#include "platform/time/Invokes.h"

#include "platform/object/GameObject.h"
#include "platform/system/Log.h"

#include <algorithm>

namespace platform {

bool Invokes::Add(Component& target, std::string_view operation, float delay, float repeat) {
    const OperationInfo* op = target.GetType().FindOperation(operation);
    if (!op || op->arg != ArgKind::None) {
        if (log_)
            log_->Error("Invoke: " + target.GetType().name + " has no operation " + std::string(operation) +
                        " without arguments");
        return false;
    }
    // A negative repeat passes through unchanged and means a single call.
    if (repeat >= 0 && repeat < 0.001f)
        repeat = 0.001f; // a repeat of 0 would never let the frame end
    calls_.push_back(
        {&target, target.Id(), std::string(operation), now_ + std::max(0.0f, delay), repeat, nextOrder_++});
    return true;
}

void Invokes::Cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_,
                  [&](const Call& c) { return c.targetId == target.Id() && c.operation == operation; });
}

void Invokes::CancelAll(const Component& target) {
    std::erase_if(calls_, [&](const Call& c) { return c.targetId == target.Id(); });
}

bool Invokes::IsPending(const Component& target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.targetId == target.Id() && c.operation == operation; });
}

void Invokes::Run(float now) {
    now_ = now;
    const unsigned long limit = nextOrder_; // calls added while running wait for the next frame
    for (;;) {
        // The search starts afresh for each call because the operation just run may have added or
        // cancelled entries, which invalidates iterators.
        auto next = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->due > now_ + 1e-6 || it->order >= limit)
                continue;
            if (next == calls_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == calls_.end())
            break;
        // Copied, and the entry moved on or erased before the operation runs, so the operation may
        // cancel or reschedule itself.
        Call call = *next;
        if (call.repeat >= 0)
            next->due += call.repeat;
        else
            calls_.erase(next);
        Component* target = call.target.Get();
        if (!target) {
            std::erase_if(calls_, [&](const Call& c) { return c.targetId == call.targetId; });
            continue;
        }
        std::string error;
        target->GetType().FindOperation(call.operation)->invoke(*target, Value{}, error);
    }
}

} // namespace platform
