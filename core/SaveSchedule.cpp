/*
 * Compares the progress with what the file holds; once due, Due answers true on each call while
 * they differ, until Written or Failed reports the write.
 */
#include "core/SaveSchedule.h"

namespace game {

void SaveSchedule::Written(const Data& data) {
    written_ = data;
    known_ = true;
    unsaved_ = false;
}

void SaveSchedule::Failed() {
    unsaved_ = true;
    // Starts at -4.5, so five seconds pass before it reaches 0.5.
    waited_ = kDelay - kRetryDelay;
}

bool SaveSchedule::Holds(const Data& data) const {
    return known_ && data == written_;
}

bool SaveSchedule::Due(const DontDestroy& dd, bool developer, float seconds) {
    if (known_ && SameProgress(dd, written_, developer)) {
        unsaved_ = false;
        return false;
    }
    if (unsaved_) {
        waited_ += seconds;
    } else {
        unsaved_ = true;
        waited_ = 0;
    }
    return waited_ >= kDelay;
}

} // namespace game
