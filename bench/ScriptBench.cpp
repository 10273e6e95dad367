// Memory of reading a script: the headless driver reads a script a line at a time, so what a
// run holds does not grow with the script's length.
//
// BM_ScriptRun/MB: the script loop runs a file of MB megabytes (checks every line, then runs
// them: `expect Time.timeScale == 1`, `frames 0` and comments) on an engine without a scene.
// BM_ScriptParseWhole/MB: the same text read whole and parsed into a list of commands, as
// the driver once did. Counters: the script's size, its commands, and the most heap held
// above what was held before (operator new; the C library's file buffer is a few KB more).

#include "platform/headless/Script.h"
#include "platform/headless/ScriptLoop.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

const char* const kLines[] = {"expect Time.timeScale == 1\n", "frames 0\n",
                              "# the boat is at full speed again\n"};

// Writes a script of about `megabytes` MB once per size; returns its path and its commands.
std::string ScriptFile(long megabytes, long& commands) {
    const std::string path =
        "/tmp/marlune-bench-script-" + std::to_string(getpid()) + "-" + std::to_string(megabytes) + ".script";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    long bytes = 0;
    commands = 0;
    for (long i = 0; bytes < megabytes * 1000 * 1000; ++i) {
        const std::string line = kLines[i % 3];
        out << line;
        bytes += static_cast<long>(line.size());
        commands += line[0] != '#';
    }
    return path;
}

void Report(benchmark::State& state, long megabytes, long commands, long peak) {
    state.counters["script_MB"] = static_cast<double>(megabytes);
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}

} // namespace

void BM_ScriptRun(benchmark::State& state) {
    long commands = 0;
    const std::string path = ScriptFile(state.range(0), commands);
    long peak = 0;
    for (auto _ : state) {
        TestEngine engine;
        const long before = marlune::AllocatedBytes();
        marlune::AllocatedPeak() = before;
        const int status = platform::ScriptLoop(path, "", {}).Run(engine.engine());
        peak = marlune::AllocatedPeak() - before;
        if (status != 0)
            state.SkipWithError("the script failed");
    }
    std::remove(path.c_str());
    Report(state, state.range(0), commands, peak);
}
BENCHMARK(BM_ScriptRun)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ScriptParseWhole(benchmark::State& state) {
    long commands = 0;
    const std::string path = ScriptFile(state.range(0), commands);
    long peak = 0;
    for (auto _ : state) {
        const long before = marlune::AllocatedBytes();
        marlune::AllocatedPeak() = before;
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        auto parsed = platform::ParseScript(text.str());
        benchmark::DoNotOptimize(parsed);
        peak = marlune::AllocatedPeak() - before;
    }
    std::remove(path.c_str());
    Report(state, state.range(0), commands, peak);
}
BENCHMARK(BM_ScriptParseWhole)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace bench
