#pragma once
// The mission table: 29 missions of three tasks each, played in order and then again from the
// first. Each task names the mission event that feeds it and the reporter that counts it.

#include "core/MissionEvent.h"

#include <array>
#include <string>

namespace game {

// How a task counts the events routed to it (the task's target is `TaskRow::target`):
enum class Reporter {
    Collect,    // +1 per event; done when the progress equals the target
    Score,      // done when this run's score is at least the target; progress untouched
    Point,      // + the points of this scoring step; done at or over the target
    PointX2,    // as Point, counting only while the X2 bar shows
    Get,        // + the amount of the lucky chest prize just won; done at or over the target
    CoinMagnet, // +1 only while the magnet bar shows; done when the progress equals the target
    CoinMask,   // +1 only while the mask bar shows; done when the progress equals the target
    Spend,      // + the amount of the payment just made; done at or over the target
    Exactly,    // done when this run's coins equal the target; progress untouched
    Beat,       // done at once
};

struct TaskRow {
    const char* text;   // shown on the mission card, exactly as written
    int target;         // 0 for the Beat tasks, where it is not used
    Reporter reporter;  // how the task counts
    MissionEvent event; // the mission event that feeds it
    bool bar;           // the card shows a progress bar and number
    bool perAdventure;  // the progress is cleared when the next adventure begins
    int skipPrice;      // coins to skip it; 0: skipped by watching a video
};

inline constexpr int kMissionRows = 29;
inline constexpr int kTasksPerMission = 3;

using MissionRow = std::array<TaskRow, kTasksPerMission>;

// Row `row`, 0 to 28.
const MissionRow& MissionTableRow(int row);

// What the mission card says of a task: its text, and for a task counted on the sea whether it
// counts in one run ("in one run") or adds up over all runs ("in all runs").
std::string TaskCaption(const TaskRow& row);

} // namespace game
