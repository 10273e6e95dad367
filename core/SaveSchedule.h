#pragma once
// SaveSchedule: when the progress is written. The game saves whenever its progress has changed
// (a run's results, a payment, a reward, a chest's prize, a quest's step, a setting), not only
// when it is paused or quits, so that a process killed in between loses nothing. Changes are
// coalesced: the save is due once the progress has differed from the file for kDelay seconds of
// real time, so a burst of changes (a run's results and its chests) is one write, and a write is
// skipped when the progress is what the file already holds. While a run is live, DontDestroy
// does not ask: the run's pickups and prizes are saved once it stops (a crash, a pause), as its
// coins and score wait for its results, and its frames never touch the disk.

#include "core/SaveData.h"

namespace game {

class DontDestroy;

class SaveSchedule {
public:
    // How long a change waits for others before the save is due: a kill one second after a
    // change finds it saved, and a steady stream of changes costs at most two writes a second.
    static constexpr float kDelay = 0.5f;
    // After a failed write, the next try comes this much later.
    static constexpr float kRetryDelay = 5.0f;

    // The save file holds `data` (it was loaded or written).
    void Written(const Data& data);
    // A write failed: the next try is due in kRetryDelay seconds if the progress still differs.
    void Failed();
    // True when `data` is what the save file holds: writing it again would change nothing.
    bool Holds(const Data& data) const;
    // Called once a frame with its real (unscaled) seconds: true when the save is due for the
    // progress of `dd` (its developer members counted only when `developer` is set).
    bool Due(const DontDestroy& dd, bool developer, float seconds);

private:
    Data written_;         // what the save file holds, once `known_`
    bool known_ = false;   // false before the first load or write: the file holds nothing known
    bool unsaved_ = false; // the progress differs from the file
    float waited_ = 0;     // seconds since then (or, after a failed write, since kRetryDelay before)
};

} // namespace game
