// Cost of the game itself: a real seeded run of the main scene, its memory over half an hour,
// one screenshot, and start-up to an interactive start screen.
//
// BM_Run: after two minutes of play (pools filled, buffers grown), one game minute more of a live
// run (the boat kept immune, so it sails through whatever the generator lays: coins, pickups,
// storms, enemies, segment after segment). Counters: the median and the worst frame in
// microseconds, heap allocations per frame, the frames that allocated at all, objects alive.
//
// BM_RunMemory: the heap held by the game (operator new) and the objects alive after 1 and
// after 30 game minutes of the same kind of run, and their ratio.
//
// BM_Screenshot: one `screenshot` of a run at 540 x 960 (drawing and the PNG file), a frame
// of play apart, with the one renderer the game keeps for them; the first picture, which
// rasterises the art, is the counter first_ms.
//
// BM_StartUp: the game as a process, headless, with a save: through "Loading" to the start
// screen of "Marlune" and its first frames, then the end of the script. MARLUNE_GAME names
// another game binary to start (the figures of an older build, in the same run).

#include "platform/object/World.h"
#include "platform/sdl/Screenshot.h"

#include "tests/support/AllocationCount.h"
#include "tests/support/LiveRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

constexpr long kFramesPerMinute = 60 * 60;

void BM_Run(benchmark::State& state) {
    marlune::LiveRun run(1);
    if (!run.ok()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    run.Frames(2 * kFramesPerMinute);
    std::vector<double> micros;
    micros.reserve(kFramesPerMinute);
    long allocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        long before = marlune::AllocationCount();
        auto begin = Clock::now();
        run.Frame();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        long made = marlune::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0;
    }
    if (!run.live())
        state.SkipWithError("the run ended");
    double frames = static_cast<double>(micros.size());
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["allocating_frames"] = allocatingFrames / frames;
    state.counters["objects"] = static_cast<double>(run.engine.world().objectCount());
    state.counters["coins"] = run.pc().coin;
}
BENCHMARK(BM_Run)->Iterations(kFramesPerMinute)->Unit(benchmark::kMicrosecond);

void BM_RunMemory(benchmark::State& state) {
    for (auto _ : state) {
        marlune::LiveRun run(2);
        if (!run.ok()) {
            state.SkipWithError("the main scene did not load");
            return;
        }
        run.Frames(kFramesPerMinute);
        double heap1 = static_cast<double>(marlune::AllocatedBytes());
        double objects1 = static_cast<double>(run.engine.world().objectCount());
        run.Frames(29 * kFramesPerMinute);
        if (!run.live())
            state.SkipWithError("the run ended");
        double heap30 = static_cast<double>(marlune::AllocatedBytes());
        state.counters["heap_MB_1min"] = heap1 / 1e6;
        state.counters["heap_MB_30min"] = heap30 / 1e6;
        state.counters["heap_30_over_1"] = heap30 / heap1;
        state.counters["objects_1min"] = objects1;
        state.counters["objects_30min"] = static_cast<double>(run.engine.world().objectCount());
    }
}
BENCHMARK(BM_RunMemory)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Screenshot(benchmark::State& state) {
    marlune::LiveRun run(3);
    if (!run.ok()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    run.Frames(5 * 60);
    const std::string file = "/tmp/marlune-bench-screenshot-" + std::to_string(::getpid()) + ".png";
    platform::Screenshots screenshots(run.engine.engine()); // as the game keeps one
    auto begin = Clock::now();
    if (platform::Status first = screenshots.Take(file, 540, 960); !first.Ok()) {
        state.SkipWithError(first.error.c_str());
        return;
    }
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    run.Frame();
    for (auto _ : state) {
        platform::Status shot = screenshots.Take(file, 540, 960);
        if (!shot.Ok()) {
            state.SkipWithError(shot.error.c_str());
            break;
        }
        run.Frame();
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_Screenshot)->Iterations(10)->Unit(benchmark::kMillisecond);

// Runs the game binary with these arguments; its exit status, or -1 when it could not start.
int RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    const char* chosen = std::getenv("MARLUNE_GAME");
    std::string game = chosen && *chosen ? chosen : MARLUNE_GAME_BINARY;
    argv.push_back(game.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartUp(benchmark::State& state) {
    const std::string dir = "/tmp/marlune-bench-startup-" + std::to_string(::getpid());
    const std::string script = dir + "/start.script", save = dir + "/save.script";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/ML.dat"); // an empty save file: "Loading" first, then a real save at quit
    std::ofstream(save) << "frames 2\nwait 1.2\napp quit\n";
    std::ofstream(script) << "frames 2\nwait 1\nframes 2\nexpect scene == \"Marlune\"\n";
    auto args = [&dir](const std::string& file) {
        return std::vector<std::string>{"--headless", "--data-dir",          dir,        "--seed", "1",
                                        "--clock",    "2026-12-21T10:00:00", "--script", file};
    };
    if (RunGame(args(save)) != 0 || std::filesystem::file_size(dir + "/ML.dat") == 0) {
        state.SkipWithError("the game did not write a save");
        std::filesystem::remove_all(dir);
        return;
    }
    for (auto _ : state)
        if (RunGame(args(script)) != 0) {
            state.SkipWithError("the game did not reach its start screen");
            break;
        }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
