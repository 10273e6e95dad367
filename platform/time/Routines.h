#pragma once
// The engine's running routines (see Routine.h), stepped at frame step 5.

#include "platform/object/Ref.h"
#include "platform/object/Routine.h"

#include <cstddef>
#include <vector>

namespace platform {

class Component;

using RoutineId = unsigned long; // 0 is never a routine

class Routines {
public:
    // Runs the routine to its first wait at once, then keeps it until it finishes.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    size_t runningCount() const { return running_.size(); }

    // The clocks of the frame that begins (frame start, before any hook runs).
    void BeginFrame(double realNow, double scaledNow);
    // Resumes every routine whose wait is over (frame step 5). A routine waiting for the next
    // frame resumes in the first Run of a later frame than the one it began waiting in.
    void Run();

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        ObjectId ownerId;
        Routine routine;
        double due;    // seconds on the real or scaled clock
        long dueFrame; // for frame waits: the first frame it may resume in
        bool scaled;
    };
    void Schedule(Entry& e);

    std::vector<Entry> running_;
    RoutineId nextId_ = 1;
    double realNow_ = 0;
    double scaledNow_ = 0;
    long frame_ = 0;
};

} // namespace platform
