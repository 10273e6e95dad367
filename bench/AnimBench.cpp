// Cost of the animation step (frame step 6) with the animators of a busy run.
//
// BM_AnimationStep: 50 animators, each with a looping layer of five curves (position, rotation,
// a reflected float, a colour, an active flag) and two events, and a layer going back and
// forth between two states through end transitions. Counters: one step as a share of the
// 60 Hz and 120 Hz frame budgets, curves written per step.

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Result.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using namespace platform;

// Takes the animated float and the events.
class AnimTarget : public Component {
    PLATFORM_COMPONENT(AnimTarget)
public:
    float level = 0;
    int events = 0;
    void Count() { ++events; }
    void Add(int n) { events += n; }
    static void Describe(TypeBuilder<AnimTarget>& t) {
        t.PLATFORM_FIELD(level).PLATFORM_OPERATION(Count).PLATFORM_OPERATION(Add);
    }
};

PLATFORM_REGISTER(AnimTarget)

namespace {

const char* kController = R"({
  "parameters": {"Speed": 1.5},
  "layers": [
    {"states": [{"name": "Sway", "clip": {"loop": true, "length": 0.5, "curves": [
        {"path": "Body", "property": "position.x", "keys": [[0, 0], [0.25, 1], [0.5, 0]]},
        {"path": "", "property": "rotation", "keys": [[0, 0], [0.5, 90]]},
        {"path": "Body", "property": "AnimTarget.level", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Body", "property": "SpriteRenderer.color", "keys": [[0, [1, 1, 1]], [0.5, [0, 0, 0, 0]]]},
        {"path": "Flag", "property": "active", "keys": [[0, 1], [0.25, 0]]}
      ], "events": [{"time": 0.1, "operation": "Count"}, {"time": 0.3, "operation": "Add", "argument": 2}]}}]},
    {"states": [
      {"name": "Grow", "onEnd": "Shrink", "speedParameter": "Speed",
       "clip": {"length": 0.4, "curves": [{"path": "", "property": "scale.x", "keys": [[0, 1], [0.4, 2]]}]}},
      {"name": "Shrink", "onEnd": "Grow",
       "clip": {"length": 0.3, "curves": [{"path": "", "property": "scale.x", "keys": [[0, 2], [0.3, 1]]}]}}
    ]}
  ]})";

void BM_AnimationStep(benchmark::State& state) {
    TestEngine engine;
    auto controller = ParseController(kController, "bench");
    if (!controller.Ok()) {
        state.SkipWithError(controller.error.c_str());
        return;
    }
    World& world = engine.world();
    for (int i = 0; i < 50; ++i) {
        GameObject* actor = world.CreateObject("Actor");
        actor->AddComponent<AnimTarget>();
        GameObject* body = world.CreateObject("Body", &actor->transform());
        body->AddComponent<SpriteRenderer>();
        body->AddComponent<AnimTarget>();
        world.CreateObject("Flag", &actor->transform());
        actor->AddComponent<Animator>()->SetController(controller.value);
    }
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60); // binds the curves and starts everything
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        engine.animation().Step(1.0f / 60, 1.0f / 60);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double perStep = seconds / static_cast<double>(state.iterations());
    state.counters["animators"] = static_cast<double>(engine.animation().animatorCount());
    state.counters["curves_per_step"] = 50 * 6;
    state.counters["of_60Hz_budget"] = perStep / (1.0 / 60);
    state.counters["of_120Hz_budget"] = perStep / (1.0 / 120);
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bench
