#include "core/SaveData.h"

#include "core/DontDestroy.h"

#include <algorithm>
#include <cmath>

namespace game {

Data CaptureProgress(const DontDestroy& dd, bool developer) {
    Data data;
    if (developer) {
        data.startSegment = dd.startSegment;
        data.startSpeed = dd.startSpeed;
    }
    data.totalCoin = dd.totalCoin;
    data.totalGold = dd.totalGold;
    data.highScore = dd.highScore;
    data.currentMission = dd.currentMission;
    data.missionNumber = dd.missionNumber;
    data.missionMultiplier = dd.missionMultiplier;
    data.day = dd.day;
    data.week = dd.week;
    data.letterPicked = dd.letterPicked;
    data.bubbleHave = dd.bubbleHave;
    data.cometHave = dd.cometHave;
    data.rocketHave = dd.rocketHave;
    data.sunday = dd.sunday;
    data.dayOfYear = dd.dayOfYear;
    data.jackpot = dd.jackpot;
    data.maskDuration = dd.maskDuration;
    data.magnetDuration = dd.magnetDuration;
    data.x2Duration = dd.x2Duration;
    data.selectedPlayer = dd.selectedPlayer;
    data.openedChests = dd.openedChests;
    data.firstLaunch = dd.firstLaunch;
    data.cometEverUsed = dd.cometEverUsed;
    data.rocketEverUsed = dd.rocketEverUsed;
    data.soundSettings = dd.soundSettings;
    data.musicSettings = dd.musicSettings;
    data.exclamation = dd.exclamation;
    data.taskProgress = dd.taskProgress;
    data.bottlePicked = dd.bottlePicked;
    data.purchasedPlayer = dd.purchasedPlayer;
    data.taskCompleted = dd.taskCompleted;
    data.completedDay = dd.completedDay;
    data.completedWeek = dd.completedWeek;
    data.usedWords.assign(dd.usedWords.begin(), dd.usedWords.end());
    return data;
}

void ApplyProgress(const Data& data, DontDestroy& dd, bool developer) {
    if (developer) {
        dd.startSegment = data.startSegment;
        dd.startSpeed = data.startSpeed;
    }
    dd.totalCoin = data.totalCoin;
    dd.totalGold = data.totalGold;
    dd.highScore = data.highScore;
    dd.currentMission = data.currentMission;
    dd.missionNumber = data.missionNumber;
    dd.missionMultiplier = data.missionMultiplier;
    dd.day = data.day;
    dd.week = data.week;
    dd.letterPicked = data.letterPicked;
    dd.bubbleHave = data.bubbleHave;
    dd.cometHave = data.cometHave;
    dd.rocketHave = data.rocketHave;
    dd.sunday = data.sunday;
    dd.dayOfYear = data.dayOfYear;
    dd.jackpot = data.jackpot;
    dd.maskDuration = data.maskDuration;
    dd.magnetDuration = data.magnetDuration;
    dd.x2Duration = data.x2Duration;
    dd.selectedPlayer = data.selectedPlayer;
    dd.openedChests = data.openedChests;
    dd.firstLaunch = data.firstLaunch;
    dd.cometEverUsed = data.cometEverUsed;
    dd.rocketEverUsed = data.rocketEverUsed;
    dd.soundSettings = data.soundSettings;
    dd.musicSettings = data.musicSettings;
    dd.exclamation = data.exclamation;
    // Element-wise into the state's own arrays, which keep their lengths.
    std::copy(data.taskProgress.begin(), data.taskProgress.end(), dd.taskProgress.begin());
    std::copy(data.bottlePicked.begin(), data.bottlePicked.end(), dd.bottlePicked.begin());
    std::copy(data.purchasedPlayer.begin(), data.purchasedPlayer.end(), dd.purchasedPlayer.begin());
    std::copy(data.taskCompleted.begin(), data.taskCompleted.end(), dd.taskCompleted.begin());
    std::copy(data.completedDay.begin(), data.completedDay.end(), dd.completedDay.begin());
    std::copy(data.completedWeek.begin(), data.completedWeek.end(), dd.completedWeek.begin());
    dd.usedWords.assign(data.usedWords.begin(), data.usedWords.end());
}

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
