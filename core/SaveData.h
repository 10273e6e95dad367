#pragma once
// Data: the record of lasting progress kept in the save file. Its 35 members mirror the saved
// fields of DontDestroy, in this order; the record's defaults are all zeros, false and empty.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DontDestroy;

struct Data {
    std::int32_t startSegment = 0; // developer mode only, else 0
    float startSpeed = 0;          // developer mode only, else 0; units per second
    std::int32_t totalCoin = 0;
    std::int32_t totalGold = 0;
    std::int32_t highScore = 0;
    std::int32_t currentMission = 0; // row of the mission table, 0..28
    std::int32_t missionNumber = 0;
    std::int32_t missionMultiplier = 0;
    std::int32_t day = 0;  // 0..3
    std::int32_t week = 0; // 0..3
    std::int32_t letterPicked = 0;
    std::int32_t bubbleHave = 0;
    std::int32_t cometHave = 0;
    std::int32_t rocketHave = 0;
    std::int32_t sunday = 0;    // day of the year; may pass the year's end by up to 6
    std::int32_t dayOfYear = 0; // 0..366
    std::int32_t jackpot = 0;
    std::int32_t maskDuration = 0;   // level 0..6
    std::int32_t magnetDuration = 0; // level 0..6
    std::int32_t x2Duration = 0;     // level 0..6
    std::int32_t selectedPlayer = 0; // boat 0..5
    std::int32_t openedChests = 0;
    bool firstLaunch = false;
    bool cometEverUsed = false;
    bool rocketEverUsed = false;
    bool soundSettings = false;
    bool musicSettings = false;
    bool exclamation = false;
    std::array<std::int32_t, 3> taskProgress{};
    std::array<std::int32_t, 4> bottlePicked{};
    std::array<bool, 6> purchasedPlayer{};
    std::array<bool, 3> taskCompleted{};
    std::array<bool, 4> completedDay{};
    std::array<bool, 4> completedWeek{};
    std::vector<std::int32_t> usedWords; // word indices 0..62

    friend bool operator==(const Data&, const Data&) = default;
};

// The progress held by `dd`; the developer members are copied only when `developer` is set.
Data CaptureProgress(const DontDestroy& dd, bool developer);

// Writes `data` into `dd`, arrays element by element; the developer members only when
// `developer` is set.
void ApplyProgress(const Data& data, DontDestroy& dd, bool developer);

// Empty when every member is within its range, else the first one that is not, e.g.
// "day is 7, outside 0..3".
std::string CheckRanges(const Data& data);

} // namespace game
