#pragma once
// Data: the record of lasting progress kept in the save file. The saved members are listed
// once, below: DontDestroy declares and reflects them from this list, and capture, apply and
// the file's encoding all walk it in its order. Every member starts at zero, false or empty.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DontDestroy;

// The types of the saved members.
namespace saved {
using Int = std::int32_t;
using Speed = float;
using Flag = bool;
template <std::size_t N> using Ints = std::array<std::int32_t, N>;
template <std::size_t N> using Flags = std::array<bool, N>;
using IntList = std::vector<std::int32_t>;
} // namespace saved

// X(type, name) for the members kept only in developer mode, then for the player's progress:
// together, the 35 saved members in the save file's order.
#define MARLUNE_DEVELOPER_MEMBERS(X)                                                                         \
    X(::game::saved::Int, startSegment) /* first segment of a run */                                         \
    X(::game::saved::Speed, startSpeed) /* units per second */
#define MARLUNE_PROGRESS_MEMBERS(X)                                                                          \
    X(::game::saved::Int, totalCoin)                                                                         \
    X(::game::saved::Int, totalGold)                                                                         \
    X(::game::saved::Int, highScore)                                                                         \
    X(::game::saved::Int, currentMission) /* row of the mission table, 0..28 */                              \
    X(::game::saved::Int, missionNumber)                                                                     \
    X(::game::saved::Int, missionMultiplier)                                                                 \
    X(::game::saved::Int, day)  /* 0..3 */                                                                   \
    X(::game::saved::Int, week) /* 0..3 */                                                                   \
    X(::game::saved::Int, letterPicked)                                                                      \
    X(::game::saved::Int, bubbleHave)                                                                        \
    X(::game::saved::Int, cometHave)                                                                         \
    X(::game::saved::Int, rocketHave)                                                                        \
    X(::game::saved::Int, sunday)    /* day of the year; may pass the year's end by up to 6 */               \
    X(::game::saved::Int, dayOfYear) /* 0..366 */                                                            \
    X(::game::saved::Int, jackpot)                                                                           \
    X(::game::saved::Int, maskDuration)   /* level 0..6 */                                                   \
    X(::game::saved::Int, magnetDuration) /* level 0..6 */                                                   \
    X(::game::saved::Int, x2Duration)     /* level 0..6 */                                                   \
    X(::game::saved::Int, selectedPlayer) /* boat 0..5 */                                                    \
    X(::game::saved::Int, openedChests)                                                                      \
    X(::game::saved::Flag, firstLaunch)                                                                      \
    X(::game::saved::Flag, cometEverUsed)                                                                    \
    X(::game::saved::Flag, rocketEverUsed)                                                                   \
    X(::game::saved::Flag, soundSettings)                                                                    \
    X(::game::saved::Flag, musicSettings)                                                                    \
    X(::game::saved::Flag, exclamation)                                                                      \
    X(::game::saved::Ints<3>, taskProgress)                                                                  \
    X(::game::saved::Ints<4>, bottlePicked)                                                                  \
    X(::game::saved::Flags<6>, purchasedPlayer)                                                              \
    X(::game::saved::Flags<3>, taskCompleted)                                                                \
    X(::game::saved::Flags<4>, completedDay)                                                                 \
    X(::game::saved::Flags<4>, completedWeek)                                                                \
    X(::game::saved::IntList, usedWords) /* word indices 0..62 */
#define MARLUNE_SAVED_MEMBERS(X) MARLUNE_DEVELOPER_MEMBERS(X) MARLUNE_PROGRESS_MEMBERS(X)

// Declares one saved member, starting at zero, false or empty.
#define MARLUNE_DECLARE_SAVED(type, name) type name{};

struct Data {
    MARLUNE_SAVED_MEMBERS(MARLUNE_DECLARE_SAVED)

    friend bool operator==(const Data&, const Data&) = default;
};

// The progress held by `dd`; the developer members are copied only when `developer` is set.
Data CaptureProgress(const DontDestroy& dd, bool developer);

// Writes `data` into `dd`; the developer members only when `developer` is set.
void ApplyProgress(const Data& data, DontDestroy& dd, bool developer);

// The largest value of a counter (currencies, stocks, counts, scores): far above anything a
// player reaches; every addition to a counter saturates here (core/Counters.h).
inline constexpr std::int32_t kMaxCount = 2147483647;
// The mission multiplier stops growing here; later missions pay lucky chests instead.
inline constexpr std::int32_t kMaxMissionMultiplier = 30;

// Empty when every member is within its range, else the first one that is not, e.g.
// "day is 7, outside 0..3". Indices and levels have their own ranges, counters 0..kMaxCount, the
// mission multiplier 0..kMaxMissionMultiplier and the start speed is a finite number >= 0.
std::string CheckRanges(const Data& data);

// Brings every member of `data` within the ranges of CheckRanges (the start speed to 0); empty
// when nothing changed, else what did, for the log.
std::string ClampRanges(Data& data);

} // namespace game
