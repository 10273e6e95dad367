/*
 * A small state machine driven by the caller's clock: Begin arms it, Advance settles it, and
 * Consume frees it for the next load.
 */
#include "platform/ads/AdLoad.h"

namespace platform {

void AdLoad::Begin(double end, std::string failure) {
    if (state_ != State::Idle)
        return;
    state_ = State::Loading;
    end_ = end;
    failure_ = std::move(failure);
}

AdLoad::Outcome AdLoad::Advance(double now, bool networkReachable) {
    // With an end of 5, a `now` of 4.99995 is already due, since adding the slop gives 5.00005.
    if (state_ != State::Loading || now + kTimeSlop < end_)
        return Outcome::None;
    if (failure_.empty() && !networkReachable)
        failure_ = "the network is unreachable";
    // A failure returns to Idle, so Begin can try again at once.
    state_ = failure_.empty() ? State::Loaded : State::Idle;
    return failure_.empty() ? Outcome::Loaded : Outcome::Failed;
}

void AdLoad::Consume() {
    if (state_ == State::Loaded)
        state_ = State::Idle;
}

} // namespace platform
