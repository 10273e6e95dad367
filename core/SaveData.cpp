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

// Collects the first range violation.
class RangeCheck {
public:
    void Within(const char* name, std::int64_t value, std::int64_t low, std::int64_t high) {
        if (problem.empty() && (value < low || value > high))
            problem = std::string(name) + " is " + std::to_string(value) + ", outside " +
                      std::to_string(low) + ".." + std::to_string(high);
    }
    void NotNegative(const char* name, std::int64_t value) {
        if (problem.empty() && value < 0)
            problem = std::string(name) + " is " + std::to_string(value) + ", below 0";
    }
    template <std::size_t N> void NotNegative(const char* name, const std::array<std::int32_t, N>& values) {
        for (std::int32_t v : values)
            NotNegative(name, v);
    }
    void Fail(std::string what) {
        if (problem.empty())
            problem = std::move(what);
    }

    std::string problem;
};

} // namespace

std::string CheckRanges(const Data& data) {
    constexpr std::int64_t kSegments = 70, kLastMissionRow = 28, kLastWord = 62, kLastLevel = 6,
                           kLastBoat = 5;
    RangeCheck check;
    check.Within("startSegment", data.startSegment, 0, kSegments);
    if (!std::isfinite(data.startSpeed) || data.startSpeed < 0)
        check.Fail("startSpeed is " + std::to_string(data.startSpeed) + ", not a speed");
    check.NotNegative("totalCoin", data.totalCoin);
    check.NotNegative("totalGold", data.totalGold);
    check.NotNegative("highScore", data.highScore);
    check.Within("currentMission", data.currentMission, 0, kLastMissionRow);
    check.NotNegative("missionNumber", data.missionNumber);
    check.NotNegative("missionMultiplier", data.missionMultiplier);
    check.Within("day", data.day, 0, 3);
    check.Within("week", data.week, 0, 3);
    check.NotNegative("letterPicked", data.letterPicked);
    check.NotNegative("bubbleHave", data.bubbleHave);
    check.NotNegative("cometHave", data.cometHave);
    check.NotNegative("rocketHave", data.rocketHave);
    check.NotNegative("sunday", data.sunday);
    check.Within("dayOfYear", data.dayOfYear, 0, 366);
    check.NotNegative("jackpot", data.jackpot);
    check.Within("maskDuration", data.maskDuration, 0, kLastLevel);
    check.Within("magnetDuration", data.magnetDuration, 0, kLastLevel);
    check.Within("x2Duration", data.x2Duration, 0, kLastLevel);
    check.Within("selectedPlayer", data.selectedPlayer, 0, kLastBoat);
    check.NotNegative("openedChests", data.openedChests);
    check.NotNegative("taskProgress", data.taskProgress);
    check.NotNegative("bottlePicked", data.bottlePicked);
    for (std::int32_t word : data.usedWords)
        check.Within("usedWords", word, 0, kLastWord);
    return check.problem;
}

} // namespace game
