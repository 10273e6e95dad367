// Cost of placing a segment of the game, as the generator does whenever the boat comes within 20
// units of the last one's end.
//
// BM_PlaceSegment: the 70 lane maps are loaded once; each iteration places the next of them in
// turn (a copy of its template into the live world, Awake and OnEnable included) and destroys
// it again. The time per iteration is the microseconds per segment. Counters: one placement
// as a share of the 60 Hz and 120 Hz frame budgets, and objects per segment on average.
//
// BM_LoadAllSegments: reading the 70 lane maps and building their templates into a fresh
// engine, as the main scene does when it first opens. Counter: the share of the 300 ms budget
// from start-up to the first interactive frame.

#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using namespace platform;

void BM_PlaceSegment(benchmark::State& state) {
    TestEngine engine;
    std::vector<AssetRef<Template>> segments;
    for (int n = 1; n <= 70; ++n)
        segments.push_back(engine.resources().Load<Template>("Segments/" + std::to_string(n)));
    for (const auto& s : segments)
        if (!s) {
            state.SkipWithError("a segment did not load");
            return;
        }
    World& world = engine.world();
    size_t base = world.objectCount(), objects = 0;
    size_t next = 0;
    Vec3 at{0, 12, 0};
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        GameObject* copy = Instantiate(segments[next], nullptr, &at);
        objects += world.objectCount() - base;
        world.DestroyImmediate(copy);
        next = (next + 1) % segments.size();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double perSegment = seconds / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects) / static_cast<double>(state.iterations());
    state.counters["of_60Hz_budget"] = perSegment / (1.0 / 60);
    state.counters["of_120Hz_budget"] = perSegment / (1.0 / 120);
}
BENCHMARK(BM_PlaceSegment)->Unit(benchmark::kMicrosecond);

void BM_LoadAllSegments(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<TestEngine>();
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        for (int n = 1; n <= 70; ++n)
            benchmark::DoNotOptimize(engine->resources().Load<Template>("Segments/" + std::to_string(n)));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["of_startup_budget"] = seconds / static_cast<double>(state.iterations()) / 0.3;
}
BENCHMARK(BM_LoadAllSegments)->Unit(benchmark::kMillisecond);

} // namespace bench
