#include "core/SaveData.h"

#include "core/DontDestroy.h"

#include <algorithm>
#include <cmath>

namespace game {

#define MARLUNE_COPY_SAVED(type, name) to.name = from.name;

Data CaptureProgress(const DontDestroy& dd, bool developer) {
    Data to;
    const DontDestroy& from = dd;
    if (developer) {
        MARLUNE_DEVELOPER_MEMBERS(MARLUNE_COPY_SAVED)
    }
    MARLUNE_PROGRESS_MEMBERS(MARLUNE_COPY_SAVED)
    return to;
}

void ApplyProgress(const Data& data, DontDestroy& dd, bool developer) {
    const Data& from = data;
    DontDestroy& to = dd;
    if (developer) {
        MARLUNE_DEVELOPER_MEMBERS(MARLUNE_COPY_SAVED)
    }
    MARLUNE_PROGRESS_MEMBERS(MARLUNE_COPY_SAVED)
}

#undef MARLUNE_COPY_SAVED

namespace {

// The range of every member, told to `v` once: Int(name, value, low, high) for numbers and
// Speed(name, value) for the start speed. Data or const Data, so checking and clamping share it.
template <class D, class V> void VisitRanges(D& data, V& v) {
    constexpr std::int32_t kSegments = 70, kLastMissionRow = 28, kLastWord = 62, kLastLevel = 6,
                           kLastBoat = 5, kLastDayOfYear = 366, kLastSunday = kLastDayOfYear + 6;
    v.Int("startSegment", data.startSegment, 0, kSegments);
    v.Speed("startSpeed", data.startSpeed);
    v.Int("totalCoin", data.totalCoin, 0, kMaxCount);
    v.Int("totalGold", data.totalGold, 0, kMaxCount);
    v.Int("highScore", data.highScore, 0, kMaxCount);
    v.Int("currentMission", data.currentMission, 0, kLastMissionRow);
    v.Int("missionNumber", data.missionNumber, 0, kMaxCount);
    v.Int("missionMultiplier", data.missionMultiplier, 0, kMaxMissionMultiplier);
    v.Int("day", data.day, 0, 3);
    v.Int("week", data.week, 0, 3);
    v.Int("letterPicked", data.letterPicked, 0, kMaxCount);
    v.Int("bubbleHave", data.bubbleHave, 0, kMaxCount);
    v.Int("cometHave", data.cometHave, 0, kMaxCount);
    v.Int("rocketHave", data.rocketHave, 0, kMaxCount);
    v.Int("sunday", data.sunday, 0, kLastSunday);
    v.Int("dayOfYear", data.dayOfYear, 0, kLastDayOfYear);
    v.Int("jackpot", data.jackpot, 0, kMaxCount);
    v.Int("maskDuration", data.maskDuration, 0, kLastLevel);
    v.Int("magnetDuration", data.magnetDuration, 0, kLastLevel);
    v.Int("x2Duration", data.x2Duration, 0, kLastLevel);
    v.Int("selectedPlayer", data.selectedPlayer, 0, kLastBoat);
    v.Int("openedChests", data.openedChests, 0, kMaxCount);
    for (auto& progress : data.taskProgress)
        v.Int("taskProgress", progress, 0, kMaxCount);
    for (auto& picked : data.bottlePicked)
        v.Int("bottlePicked", picked, 0, kMaxCount);
    for (auto& word : data.usedWords)
        v.Int("usedWords", word, 0, kLastWord);
}

std::string OutsideRange(const char* name, std::int32_t value, std::int32_t low, std::int32_t high) {
    return std::string(name) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

bool IsSpeed(float speed) {
    return std::isfinite(speed) && speed >= 0;
}

// Keeps the first member out of range.
struct RangeCheck {
    void Int(const char* name, std::int32_t value, std::int32_t low, std::int32_t high) {
        if (problem.empty() && (value < low || value > high))
            problem = OutsideRange(name, value, low, high);
    }
    void Speed(const char* name, float value) {
        if (problem.empty() && !IsSpeed(value))
            problem = std::string(name) + " is " + std::to_string(value) + ", not a speed";
    }

    std::string problem;
};

// Brings every member within its range, listing what it changed.
struct RangeClamp {
    void Int(const char* name, std::int32_t& value, std::int32_t low, std::int32_t high) {
        if (value >= low && value <= high)
            return;
        Note(OutsideRange(name, value, low, high));
        value = std::clamp(value, low, high);
    }
    void Speed(const char* name, float& value) {
        if (IsSpeed(value))
            return;
        Note(std::string(name) + " is " + std::to_string(value) + ", not a speed");
        value = 0;
    }
    void Note(const std::string& what) { changes += (changes.empty() ? "" : "; ") + what; }

    std::string changes;
};

} // namespace

std::string CheckRanges(const Data& data) {
    RangeCheck check;
    VisitRanges(data, check);
    return check.problem;
}

std::string ClampRanges(Data& data) {
    RangeClamp clamp;
    VisitRanges(data, clamp);
    return clamp.changes;
}

} // namespace game
