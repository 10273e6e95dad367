#pragma once
// Data: the record of lasting progress kept in the save file. The saved members are listed
// once, below: DontDestroy declares and reflects them from this list, and capture, apply and
// the file's encoding all walk it in its order. Every member starts at zero, false or empty.
//
// The record has 35 members and two more that give the quests' days their years (the save
// file's version 2); a file of version 1 has the 35 and leaves both years 0, "not known".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DontDestroy;

// The largest value of a counter (currencies, stocks, counts, scores): far above anything a
// player reaches; every addition to a counter saturates here (core/Counters.h).
inline constexpr std::int32_t kMaxCount = 2147483647;
// The mission multiplier stops growing here; later missions pay lucky chests instead.
inline constexpr std::int32_t kMaxMissionMultiplier = 30;

// The types of the saved members, and the ranges their numbers must lie in.
namespace saved {
using Int = std::int32_t;
using Speed = float;
using Flag = bool;
template <std::size_t N> using Ints = std::array<std::int32_t, N>;
template <std::size_t N> using Flags = std::array<bool, N>;
using IntList = std::vector<std::int32_t>;

// The range of an Int, or of each number in Ints or an IntList.
struct Range {
    Int low = 0, high = 0;
};
constexpr Range Upto(Int high) {
    return {0, high};
}
inline constexpr Range kCount = Upto(kMaxCount);
// For flags, which need none, and the speed, which must be a finite number >= 0.
inline constexpr Range kUnranged{};

inline constexpr Int kLastSegment = 70;
inline constexpr Int kLastMissionRow = 28; // the mission table's rows
inline constexpr Int kLastQuest = 3;       // the day's and the week's quest
inline constexpr Int kLastLevel = 6;       // a power-up's upgrade level
inline constexpr Int kLastBoat = 5;
inline constexpr Int kLastDayOfYear = 366;
inline constexpr Int kLastSunday = kLastDayOfYear + 6; // may pass the year's end by up to 6 days
inline constexpr Int kLastWord = 62;                   // the daily words
inline constexpr Int kLastYear = 9999;                 // of the calendar; 0: not known
} // namespace saved

// X(type, name, range) for the members kept only in developer mode, then for the player's
// progress (the years of the quests' days last): together, the 37 saved members in the save
// file's order, each with its range.
#define MARLUNE_DEVELOPER_MEMBERS(X)                                                                         \
    X(::game::saved::Int, startSegment, ::game::saved::Upto(::game::saved::kLastSegment)) /* of a run */     \
    X(::game::saved::Speed, startSpeed, ::game::saved::kUnranged) /* units per second */
#define MARLUNE_FIRST_PROGRESS_MEMBERS(X)                                                                    \
    X(::game::saved::Int, totalCoin, ::game::saved::kCount)                                                  \
    X(::game::saved::Int, totalGold, ::game::saved::kCount)                                                  \
    X(::game::saved::Int, highScore, ::game::saved::kCount)                                                  \
    X(::game::saved::Int, currentMission, ::game::saved::Upto(::game::saved::kLastMissionRow))               \
    X(::game::saved::Int, missionNumber, ::game::saved::kCount)                                              \
    X(::game::saved::Int, missionMultiplier, ::game::saved::Upto(::game::kMaxMissionMultiplier))             \
    X(::game::saved::Int, day, ::game::saved::Upto(::game::saved::kLastQuest))                               \
    X(::game::saved::Int, week, ::game::saved::Upto(::game::saved::kLastQuest))                              \
    X(::game::saved::Int, letterPicked, ::game::saved::kCount)                                               \
    X(::game::saved::Int, bubbleHave, ::game::saved::kCount)                                                 \
    X(::game::saved::Int, cometHave, ::game::saved::kCount)                                                  \
    X(::game::saved::Int, rocketHave, ::game::saved::kCount)                                                 \
    X(::game::saved::Int, sunday, ::game::saved::Upto(::game::saved::kLastSunday)) /* a day of the year */   \
    X(::game::saved::Int, dayOfYear, ::game::saved::Upto(::game::saved::kLastDayOfYear))                     \
    X(::game::saved::Int, jackpot, ::game::saved::kCount)                                                    \
    X(::game::saved::Int, maskDuration, ::game::saved::Upto(::game::saved::kLastLevel))                      \
    X(::game::saved::Int, magnetDuration, ::game::saved::Upto(::game::saved::kLastLevel))                    \
    X(::game::saved::Int, x2Duration, ::game::saved::Upto(::game::saved::kLastLevel))                        \
    X(::game::saved::Int, selectedPlayer, ::game::saved::Upto(::game::saved::kLastBoat))                     \
    X(::game::saved::Int, openedChests, ::game::saved::kCount)                                               \
    X(::game::saved::Flag, firstLaunch, ::game::saved::kUnranged)                                            \
    X(::game::saved::Flag, cometEverUsed, ::game::saved::kUnranged)                                          \
    X(::game::saved::Flag, rocketEverUsed, ::game::saved::kUnranged)                                         \
    X(::game::saved::Flag, soundSettings, ::game::saved::kUnranged)                                          \
    X(::game::saved::Flag, musicSettings, ::game::saved::kUnranged)                                          \
    X(::game::saved::Flag, exclamation, ::game::saved::kUnranged)                                            \
    X(::game::saved::Ints<3>, taskProgress, ::game::saved::kCount)                                           \
    X(::game::saved::Ints<4>, bottlePicked, ::game::saved::kCount)                                           \
    X(::game::saved::Flags<6>, purchasedPlayer, ::game::saved::kUnranged)                                    \
    X(::game::saved::Flags<3>, taskCompleted, ::game::saved::kUnranged)                                      \
    X(::game::saved::Flags<4>, completedDay, ::game::saved::kUnranged)                                       \
    X(::game::saved::Flags<4>, completedWeek, ::game::saved::kUnranged)                                      \
    X(::game::saved::IntList, usedWords, ::game::saved::Upto(::game::saved::kLastWord)) /* word indices */
// The years in which dayOfYear and sunday are counted, so that a calendar moved back is told
// apart from the turn of a year (version 2 of the file).
#define MARLUNE_YEAR_MEMBERS(X)                                                                              \
    X(::game::saved::Int, dayYear, ::game::saved::Upto(::game::saved::kLastYear))                            \
    X(::game::saved::Int, sundayYear, ::game::saved::Upto(::game::saved::kLastYear))
#define MARLUNE_PROGRESS_MEMBERS(X) MARLUNE_FIRST_PROGRESS_MEMBERS(X) MARLUNE_YEAR_MEMBERS(X)
// The members of a version 1 file, and of every later one.
#define MARLUNE_FIRST_SAVED_MEMBERS(X) MARLUNE_DEVELOPER_MEMBERS(X) MARLUNE_FIRST_PROGRESS_MEMBERS(X)
#define MARLUNE_SAVED_MEMBERS(X) MARLUNE_FIRST_SAVED_MEMBERS(X) MARLUNE_YEAR_MEMBERS(X)

// Declares one saved member, starting at zero, false or empty.
#define MARLUNE_DECLARE_SAVED(type, name, range) type name{};

struct Data {
    MARLUNE_SAVED_MEMBERS(MARLUNE_DECLARE_SAVED)

    friend bool operator==(const Data&, const Data&) = default;
};

// The progress held by `dd`; the developer members are copied only when `developer` is set.
Data CaptureProgress(const DontDestroy& dd, bool developer);

// Writes `data` into `dd`; the developer members only when `developer` is set.
void ApplyProgress(const Data& data, DontDestroy& dd, bool developer);

// True when CaptureProgress(dd, developer) would equal `data`, found without copying anything
// (a check made every frame).
bool SameProgress(const DontDestroy& dd, const Data& data, bool developer);

// Empty when every member is within its range, else the first one that is not, e.g.
// "day is 7, outside 0..3": the ranges of the list above.
std::string CheckRanges(const Data& data);

// Brings every member of `data` within the ranges of CheckRanges (the start speed to 0); empty
// when nothing changed, else what did, for the log.
std::string ClampRanges(Data& data);

} // namespace game
