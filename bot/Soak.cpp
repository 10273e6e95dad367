#include "bot/Soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace game {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kHangSeconds = 120;

float Quantile(std::vector<float> v, float q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

} // namespace

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

SoakReport RunSoak(platform::World& world, int runs, const AutopilotLevel& level, std::uint64_t seed,
                   const std::function<void()>& frame, float capSeconds) {
    SoakReport report;
    report.runsWanted = runs;
    Autopilot& bot = StartAutopilot(world, level, seed);
    auto wallStart = std::chrono::steady_clock::now();
    int tenth = std::max(1, runs / 10);
    int finished = 0;
    double sinceProgress = 0;
    int lastStarted = 0, lastCrashes = 0;
    while (finished < runs) {
        frame();
        report.gameSeconds += kFrame;
        const AutopilotStats& stats = bot.stats();
        if (bot.steering && bot.RunSeconds() > capSeconds) {
            bot.steering = false;
            ++report.cappedRuns;
        }
        bool progress = stats.runsFinished != finished || stats.runsStarted != lastStarted ||
                        stats.crashes != lastCrashes || bot.RunSeconds() > 0;
        sinceProgress = progress ? 0 : sinceProgress + kFrame;
        if (sinceProgress > kHangSeconds) {
            ++report.hangs;
            break;
        }
        lastStarted = stats.runsStarted;
        lastCrashes = stats.crashes;
        while (finished < stats.runsFinished) {
            ++finished;
            double resident = ResidentMegabytes();
            if (finished <= tenth)
                report.peakResidentFirstTenth = std::max(report.peakResidentFirstTenth, resident);
            if (finished > runs - tenth)
                report.peakResidentLastTenth = std::max(report.peakResidentLastTenth, resident);
        }
    }
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const AutopilotStats& stats = bot.stats();
    report.runsCompleted = stats.runsFinished;
    report.deaths = stats.crashes;
    report.deathsBySegment = stats.deathsBySegment;
    report.runSecondsMedian = Quantile(stats.runSeconds, 0.5f);
    report.runSecondsP90 = Quantile(stats.runSeconds, 0.9f);
    std::vector<float> scores(stats.runScores.begin(), stats.runScores.end());
    report.scoreMedian = Quantile(scores, 0.5f);
    report.scoreP90 = Quantile(scores, 0.9f);
    double coins = 0, seconds = 0;
    for (size_t i = 0; i < stats.runCoins.size(); ++i) {
        coins += stats.runCoins[i];
        seconds += stats.runSeconds[i];
    }
    report.coinsPerMinute = seconds > 0 ? static_cast<float>(coins / seconds * 60) : 0;
    return report;
}

void PrintSoak(const SoakReport& r, std::ostream& out) {
    char line[256];
    auto put = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out << line << "\n";
    };
    put("runs completed         %d of %d (%d ended at the length cap)", r.runsCompleted, r.runsWanted,
        r.cappedRuns);
    put("hangs                  %d", r.hangs);
    put("run length, s          median %.1f, 90th percentile %.1f", r.runSecondsMedian, r.runSecondsP90);
    put("score                  median %.0f, 90th percentile %.0f", r.scoreMedian, r.scoreP90);
    put("coins per minute       %.1f", r.coinsPerMinute);
    put("game-s per wall-s      %.0f (%.0f game-s in %.1f s)",
        r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0, r.gameSeconds, r.wallSeconds);
    put("peak resident, MB      first tenth %.1f, last tenth %.1f", r.peakResidentFirstTenth,
        r.peakResidentLastTenth);
    std::string deaths;
    for (auto [segment, n] : r.deathsBySegment)
        deaths.append(" ")
            .append(segment ? std::to_string(segment) : "?")
            .append(":")
            .append(std::to_string(n));
    put("deaths by segment      %d in all;%s", r.deaths, deaths.c_str());
}

} // namespace game
