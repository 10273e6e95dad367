/*
 * Resumes suspended routines once their waits are over. Start runs a routine to its first wait and
 * files it with a due frame or time; Run steps the due ones and files them again until they
 * finish. BeginFrame has to come first in a frame, since waits are measured against the clocks and
 * frame number it stores. An entry with id 0 is done or has lost its owner, and is swept at the
 * end of Run.
 */
#include "platform/time/Routines.h"

#include "platform/object/Component.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace platform {

void Routine::promise_type::unhandled_exception() noexcept {
    // Ending the program here means no exception reaches the caller of Step.
    std::fputs("a routine threw; routines must not throw\n", stderr);
    std::terminate();
}

// Waits count from the frame's stored clocks, not from the old due time, so a late routine does
// not catch up: resumed at 12.3 with a wait of 0.5, it is due at 12.8.
void Routines::Schedule(Entry& e) {
    switch (e.routine.wait()) {
    case Routine::Wait::Frame:
        e.scaled = false;
        e.dueFrame = frame_ + 1;
        break;
    case Routine::Wait::Realtime:
        e.scaled = false;
        e.due = realNow_ + e.routine.waitSeconds();
        break;
    case Routine::Wait::Scaled:
        e.scaled = true;
        e.due = scaledNow_ + e.routine.waitSeconds();
        break;
    }
}

RoutineId Routines::Start(Component& owner, Routine routine) {
    RoutineId id = nextId_++;
    // The routine is not in the list during this first step, so IsRunning is still false for its
    // id. If it finishes here, the returned id matches no entry and stopping it does nothing.
    if (!routine.Step())
        return id; // finished without waiting
    Entry e{id, &owner, owner.Id(), std::move(routine), 0, 0, false};
    Schedule(e);
    running_.push_back(std::move(e));
    return id;
}

void Routines::Stop(RoutineId id) {
    std::erase_if(running_, [id](const Entry& e) { return e.id == id; });
}

void Routines::StopAll(const Component& owner) {
    std::erase_if(running_, [&](const Entry& e) { return e.ownerId == owner.Id(); });
}

bool Routines::IsRunning(RoutineId id) const {
    return std::any_of(running_.begin(), running_.end(), [id](const Entry& e) { return e.id == id; });
}

void Routines::BeginFrame(double realNow, double scaledNow) {
    realNow_ = realNow;
    scaledNow_ = scaledNow;
    ++frame_;
}

void Routines::Run() {
    double realNow = realNow_, scaledNow = scaledNow_;
    RoutineId limit = nextId_; // routines started while running begin their waits next frame
    for (size_t i = 0; i < running_.size(); ++i) {
        Entry& e = running_[i];
        if (e.id >= limit)
            continue;
        // Each kind of wait has its own test; the 1e-6 keeps rounding in the summed seconds from
        // costing an extra frame.
        bool due = e.scaled ? e.due <= scaledNow + 1e-6
                            : (e.routine.wait() == Routine::Wait::Frame ? frame_ >= e.dueFrame
                                                                        : e.due <= realNow + 1e-6);
        if (!due)
            continue;
        if (!e.owner) {
            e.id = 0; // owner gone
            continue;
        }
        RoutineId id = e.id;
        // Stepping may start or stop routines: take the routine out of the list while it runs.
        Routine routine = std::move(e.routine);
        bool alive = routine.Step();
        // Looked up again by id because the step may have grown or shrunk the vector, leaving `e`
        // dangling.
        auto it = std::find_if(running_.begin(), running_.end(), [id](const Entry& x) { return x.id == id; });
        if (it == running_.end())
            continue; // stopped itself while running
        if (!alive) {
            it->id = 0;
            continue;
        }
        it->routine = std::move(routine);
        Schedule(*it);
        // If the step erased earlier entries, this one has moved down, so the loop goes on from
        // its present index.
        i = static_cast<size_t>(it - running_.begin());
    }
    // Marked entries are erased only now, as erasing inside the loop would shift the indices it
    // walks by.
    std::erase_if(running_, [](const Entry& e) { return e.id == 0; });
}

} // namespace platform
