#pragma once
// Soak: many autopilot runs in one headless process, and the figures that show whether the game
// holds up over them: runs completed, hangs, run lengths and scores, coins per minute, the
// simulation's speed and the resident memory early and late.

#include "bot/Autopilot.h"

#include <functional>
#include <iosfwd>
#include <map>

namespace platform {
class World;
}

namespace game {

struct SoakReport {
    int runsWanted = 0;
    int runsCompleted = 0;
    int hangs = 0;      // stretches of 2 game minutes in which the game made no progress
    int cappedRuns = 0; // runs the bot ended on purpose at the length cap
    int deaths = 0;     // the boat's crashes, continued or not
    std::map<int, int> deathsBySegment;
    float runSecondsMedian = 0, runSecondsP90 = 0;
    float scoreMedian = 0, scoreP90 = 0;
    float coinsPerMinute = 0;
    double gameSeconds = 0, wallSeconds = 0;
    double peakResidentFirstTenth = 0, peakResidentLastTenth = 0; // MB
};

// Plays `runs` runs with the bot at `level` from the scene `world` holds, advancing one
// frame of 1/60 s at a time through `frame`. A run longer than `capSeconds` of game time is
// ended by the bot letting go of the steering.
SoakReport RunSoak(platform::World& world, int runs, const AutopilotLevel& level, std::uint64_t seed,
                   const std::function<void()>& frame, float capSeconds = 600);

// The report as a few lines of text.
void PrintSoak(const SoakReport& report, std::ostream& out);

// The process's resident memory now, megabytes; 0 where the system does not tell.
double ResidentMegabytes();

} // namespace game
