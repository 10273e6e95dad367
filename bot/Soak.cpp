/*
 * Plays a set number of bot runs by calling the caller's frame function in a loop, and turns what
 * the bot counted into a report. After a frame the loop applies the length cap and samples memory
 * for newly finished runs. Once a game second it compares a snapshot of the game with the last
 * one, to find a run that stands still and give it up. When enough runs are done, the quantiles,
 * rates and digest are worked out from the bot's statistics, and PrintSoak writes them as text.
 */
#include "bot/Soak.h"

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/Panels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace game {

namespace {

// Game time is counted in these steps, not measured, so the frame function must advance the world
// by the same 1/60 s.
constexpr float kFrame = 1.0f / 60;

// 64-bit FNV-1a, fed value by value.
class Digest {
public:
    // Hashes the raw bytes of the value, so T must be a plain type without padding or pointers.
    // Floats count by bit pattern: the smallest difference in a run's length changes the digest.
    template <class T> void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i)
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The three per-run vectors are read with one index, so a finished run must add an entry to each
// of them. Wall time and memory stay out because they vary between identical soaks. The map
// iterates in key order, which keeps the hash independent of the order in which the segments were
// first hit.
std::uint64_t DigestOf(const AutopilotStats& stats, const SoakReport& report) {
    Digest d;
    for (size_t i = 0; i < stats.runSeconds.size(); ++i) {
        d.Add(stats.runSeconds[i]);
        d.Add(stats.runScores[i]);
        d.Add(stats.runCoins[i]);
    }
    for (float s : stats.firstCrashSeconds)
        d.Add(s);
    for (auto [segment, n] : stats.deathsBySegment) {
        d.Add(segment);
        d.Add(n);
    }
    d.Add(stats.crashes);
    d.Add(report.cappedRuns);
    for (const SoakHang& h : report.hangList)
        d.Add(h.gameSecond);
    return d.value();
}

// Takes a copy, so sorting leaves the caller's per-run order alone. It picks an existing value
// without interpolating: 4 values at q 0.5 give index 2, the upper of the middle two, and 5 values
// at 0.9 give index 4. The clamp keeps q = 1 inside the vector.
float Quantile(std::vector<float> v, float q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

} // namespace

double ResidentMegabytes() {
    // The second number in statm is the resident size in pages, hence the scaling by the page
    // size. Where the file can't be opened the read fails as well, and the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

namespace {

// The screen of `world`, whose main scene has the registry `s` (null: none).
std::string ScreenOf(platform::World& world, const Scripts* s) {
    std::string screen = world.services().Get<platform::SceneManager>().activeSceneName();
    if (!s || !s->panels)
        return screen;
    using Panel = Panels::Panel Panels::*;
    // Pointers to members let one loop test all the panels; the table's order is the order of the
    // names in the text.
    static constexpr std::pair<Panel, const char*> kPanels[] = {
        {&Panels::dockPanel, "dockPanel"},
        {&Panels::myAdventurePanel, "myAdventurePanel"},
        {&Panels::shopPanel, "shopPanel"},
        {&Panels::pausePanel, "pausePanel"},
        {&Panels::settingsPanel, "settingsPanel"},
        {&Panels::leavePanel, "leavePanel"},
        {&Panels::exitPanel, "exitPanel"},
        {&Panels::saveMePanel, "saveMePanel"},
        {&Panels::achievementsPanel, "achievementsPanel"},
        {&Panels::boostsPanel, "boostsPanel"},
        {&Panels::luckyChestPanel, "luckyChestPanel"},
        {&Panels::prizesPanel, "prizesPanel"},
        {&Panels::needBubblesPanel, "needBubblesPanel"},
        {&Panels::needCometsPanel, "needCometsPanel"},
        {&Panels::needRocketsPanel, "needRocketsPanel"},
        {&Panels::notEnoughCoinsPanel, "notEnoughCoinsPanel"},
        {&Panels::notEnoughGoldPanel, "notEnoughGoldPanel"},
        {&Panels::loadingAdPanel, "loadingAdPanel"},
        {&Panels::tapToPlayPanel, "tapToPlayPanel"},
    };
    // The first open panel follows a colon and later ones a comma, as in "Marlune: shopPanel,
    // needCometsPanel"; with none open the scene name stands alone.
    const char* separator = ": ";
    for (auto [panel, name] : kPanels)
        if (platform::GameObject* g = (s->panels.Get()->*panel).Get(); g && g->activeInHierarchy()) {
            screen += separator;
            screen += name;
            separator = ", ";
        }
    return screen;
}

} // namespace

std::string OnScreen(platform::World& world) {
    return ScreenOf(world, world.FindObjectOfType<Scripts>());
}

namespace {

// Whether the game moves: the runs' counts, the main camera (it follows the boat), the score and
// the screen. Read once a game second; a change in any of them is progress.
struct GameMark {
    int runsStarted = 0, runsFinished = 0, crashes = 0;
    float cameraY = 0;
    int score = 0;
    std::string screen;
    // Compares all members, so a field added here counts as progress without further code. The
    // camera height is compared exactly, so even a tiny movement shows that the game is alive.
    bool operator==(const GameMark&) const = default;
};

// The main scene's registry, looked up again only after a scene load destroyed it.
const Scripts* SceneScripts(platform::World& world, platform::Ref<Scripts>& cached) {
    if (!cached)
        cached = world.FindObjectOfType<Scripts>();
    return cached.Get();
}

// Without a camera or a player the fields keep their zeros, so in such a scene only the run counts
// and the screen can show progress.
GameMark ReadMark(platform::World& world, const Autopilot& bot, platform::Ref<Scripts>& scripts) {
    GameMark mark;
    mark.runsStarted = bot.stats().runsStarted;
    mark.runsFinished = bot.stats().runsFinished;
    mark.crashes = bot.stats().crashes;
    if (platform::Camera* camera = platform::Camera::Main(world.services()))
        mark.cameraY = camera->transform().position().y;
    const Scripts* s = SceneScripts(world, scripts);
    if (s && s->pc)
        mark.score = s->pc->score;
    mark.screen = ScreenOf(world, s);
    return mark;
}

// Gives up the run in progress: the game runs at its normal pace again and the main scene is
// loaded afresh, as leaving a run does.
void Abandon(platform::World& world, Autopilot& bot) {
    world.services().Get<platform::Time>().SetTimeScale(1);
    world.services().Get<platform::SceneManager>().LoadScene("Marlune");
    // The given-up run does not raise runsFinished, so the soak counts it once, as a hang.
    bot.ForgetRun();
}

} // namespace

SoakReport RunSoak(platform::World& world, int runs, const AutopilotLevel& level, std::uint64_t seed,
                   const std::function<void()>& frame, float capSeconds) {
    SoakReport report;
    report.runsWanted = runs;
    Autopilot& bot = StartAutopilot(world, level, seed);
    auto wallStart = std::chrono::steady_clock::now();
    // At least one run, so that short soaks have samples too: 25 runs give 2, and 5 runs give 1.
    int tenth = std::max(1, runs / 10);
    int finished = 0;
    constexpr int kMarkFrames = 60;
    platform::Ref<Scripts> scripts;
    GameMark mark = ReadMark(world, bot, scripts);
    int frames = 0, stillMarks = 0;
    // A hang uses up one of the wanted runs, so the loop also ends when runs keep hanging.
    while (finished + report.hangs < runs) {
        frame();
        report.gameSeconds += kFrame;
        const AutopilotStats& stats = bot.stats();
        // Testing `steering` first counts a capped run once: the flag stays false until the bot's
        // next run, while RunSeconds remains above the cap.
        if (bot.steering && bot.RunSeconds() > capSeconds) {
            bot.steering = false;
            ++report.cappedRuns;
        }
        // Catches up with the bot's count, sampling memory as runs finish. Of 100 runs, 1 to 10
        // feed the first peak and 91 to 100 the last.
        while (finished < stats.runsFinished) {
            ++finished;
            double resident = ResidentMegabytes();
            if (finished <= tenth)
                report.peakResidentFirstTenth = std::max(report.peakResidentFirstTenth, resident);
            if (finished > runs - tenth)
                report.peakResidentLastTenth = std::max(report.peakResidentLastTenth, resident);
        }
        if (++frames % kMarkFrames != 0)
            continue;
        GameMark now = ReadMark(world, bot, scripts);
        stillMarks = now == mark ? stillMarks + 1 : 0;
        mark = std::move(now);
        // 60 unchanged marks in a row are 3600 frames, or 60 game seconds; a single difference
        // starts the count again.
        if (stillMarks * kMarkFrames * kFrame >= kSoakHangSeconds) {
            // The run number is taken before `hangs` goes up: after 3 finished runs and 1 hang,
            // this is run 5. The screen must also be noted before Abandon loads the scene afresh.
            report.hangList.push_back({seed, finished + report.hangs + 1, report.gameSeconds, mark.screen});
            ++report.hangs;
            Abandon(world, bot);
            stillMarks = 0;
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
    // Total coins over total time, so long runs weigh more than short ones: 100 coins in 60 s and
    // 100 in 120 s give 66.7 a minute, not the mean of 100 and 50. With no finished run the rate
    // is 0.
    double coins = 0, seconds = 0;
    for (size_t i = 0; i < stats.runCoins.size(); ++i) {
        coins += stats.runCoins[i];
        seconds += stats.runSeconds[i];
    }
    report.coinsPerMinute = seconds > 0 ? static_cast<float>(coins / seconds * 60) : 0;
    // Needs cappedRuns and hangList, which the loop has filled by now.
    report.digest = DigestOf(stats, report);
    return report;
}

void PrintSoak(const SoakReport& r, std::ostream& out) {
    char line[256];
    // Formats into the shared buffer, which cuts a line at 255 characters.
    auto put = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out << line << "\n";
    };
    put("runs completed         %d of %d (%d ended at the length cap)", r.runsCompleted, r.runsWanted,
        r.cappedRuns);
    put("hangs                  %d", r.hangs);
    for (const SoakHang& h : r.hangList)
        put("  hang in run %d (seed %llu) at %.0f game-s, on screen: %s", h.run,
            static_cast<unsigned long long>(h.seed), h.gameSecond, h.screen.c_str());
    put("run length, s          median %.1f, 90th percentile %.1f", r.runSecondsMedian, r.runSecondsP90);
    put("score                  median %.0f, 90th percentile %.0f", r.scoreMedian, r.scoreP90);
    put("coins per minute       %.1f", r.coinsPerMinute);
    put("game-s per wall-s      %.0f (%.0f game-s in %.1f s)",
        r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0, r.gameSeconds, r.wallSeconds);
    put("peak resident, MB      first tenth %.1f, last tenth %.1f", r.peakResidentFirstTenth,
        r.peakResidentLastTenth);
    put("results digest         %016llx", static_cast<unsigned long long>(r.digest));
    // Builds a list such as " ?:2 14:3": two deaths at an unknown place (segment 0) and three in
    // segment 14.
    std::string deaths;
    for (auto [segment, n] : r.deathsBySegment)
        deaths.append(" ")
            .append(segment ? std::to_string(segment) : "?")
            .append(":")
            .append(std::to_string(n));
    put("deaths by segment      %d in all;%s", r.deaths, deaths.c_str());
}

} // namespace game
