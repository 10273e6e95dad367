#pragma once
// Delayed calls of a component's operation by its reflected name, in scaled time: once after
// a delay, or repeating. A call whose component is gone is dropped.

#include "platform/object/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Log;

class Invokes {
public:
    // Returns false (and schedules nothing) when the component has no such operation
    // taking no argument. A repeat of 0 or more makes the call repeat every `repeat` seconds.
    bool Add(Component& target, std::string_view operation, float delay, float repeat = -1);
    void Cancel(const Component& target, std::string_view operation);
    void CancelAll(const Component& target);
    bool IsPending(const Component& target, std::string_view operation) const;
    size_t pendingCount() const { return calls_.size(); }

    // Runs every call due at scaled time `now` (frame step 5), in order of due time.
    void Run(float now);

    // The scaled time used for new calls; kept up to date by the frame.
    void SetNow(float now) { now_ = now; }
    // Where refused calls are reported.
    void SetLog(Log* log) { log_ = log; }

private:
    struct Call {
        Ref<Component> target;
        ObjectId targetId;
        std::string operation;
        double due;
        float repeat; // < 0: once
        unsigned long order;
    };
    std::vector<Call> calls_;
    double now_ = 0;
    unsigned long nextOrder_ = 0;
    Log* log_ = nullptr;
};

} // namespace platform
