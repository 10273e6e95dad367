#pragma once
// Soak: many autopilot runs in one headless process, and the figures that show whether the game
// holds up over them: runs completed, hangs, run lengths and scores, coins per minute, the
// simulation's speed and the resident memory early and late.

#include "bot/Autopilot.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace game {

// A run in which the game stood still: nothing on screen changed, the boat did not move and the
// score did not count for `kSoakHangSeconds` of game time.
struct SoakHang {
    std::uint64_t seed = 0;
    int run = 0;           // the run's number in the soak, from 1
    double gameSecond = 0; // when the hang was seen, game seconds into the soak
    std::string screen;    // the scene and the panels open on it
};

constexpr float kSoakHangSeconds = 60;

struct SoakReport {
    int runsWanted = 0;
    int runsCompleted = 0;
    int hangs = 0; // runs given up because the game stood still (each is in `hangList`)
    std::vector<SoakHang> hangList;
    int cappedRuns = 0; // runs the bot ended on purpose at the length cap
    int deaths = 0;     // the boat's crashes, continued or not
    std::map<int, int> deathsBySegment;
    float runSecondsMedian = 0, runSecondsP90 = 0;
    float scoreMedian = 0, scoreP90 = 0;
    float coinsPerMinute = 0;
    double gameSeconds = 0, wallSeconds = 0;
    double peakResidentFirstTenth = 0, peakResidentLastTenth = 0; // MB
    // A hash of everything the runs did (lengths, scores, coins, crashes and where, hangs): two
    // builds that play the same soak alike print the same digest.
    std::uint64_t digest = 0;
};

// Plays `runs` runs with the bot at `level` from the scene `world` holds, advancing one
// frame of 1/60 s at a time through `frame`. A run longer than `capSeconds` of game time is
// ended by the bot letting go of the steering. A run in which the game stands still is reported
// as a hang and abandoned: the main scene is loaded afresh and the soak goes on with the next.
SoakReport RunSoak(platform::World& world, int runs, const AutopilotLevel& level, std::uint64_t seed,
                   const std::function<void()>& frame, float capSeconds = 600);

// The report as a few lines of text.
void PrintSoak(const SoakReport& report, std::ostream& out);

// What is on screen: the active scene and the panels open on it, e.g. "Marlune: needCometsPanel".
std::string OnScreen(platform::World& world);

// The process's resident memory now, megabytes; 0 where the system does not tell.
double ResidentMegabytes();

} // namespace game
