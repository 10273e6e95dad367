// Drawing cost on the software renderer (the headless screenshot path; a window's renderer
// does the same work on the GPU).
//
// BM_RenderFrame/turned:N: one frame of 500 world sprites (pickups, hazards and boats of the
// art folder, all inside the view; N in 100 of them turned) and 100 text labels on a canvas,
// drawn into a 540 x 960 memory surface. Pictures and lines of text are rasterised in the
// first frames and drawn from the caches after them. Turned pictures are triangles, which
// the software renderer fills far more slowly than it copies upright ones.
// BM_RenderFrameChangingText: upright sprites, and every label's text new each frame (scores
// and timers), so each frame also rasterises 100 lines.
// Counters: what was drawn, the frame as a share of the 60 Hz budget.

#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/system/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace renderbench {

using namespace platform;

constexpr int kSprites = 500;
constexpr int kLabels = 100;
constexpr double kBudget60 = 1.0 / 60;

struct Scene {
    TestEngine engine;
    Renderer renderer{engine};
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::vector<Text*> labels;

    explicit Scene(int turnedPercent) {
        engine.input().SetScreenSize(540, 960);
        std::string error;
        offscreen = OffscreenRenderer::Create(540, 960, engine.log(), error);
        engine.world().CreateObject("camera")->AddComponent<Camera>(); // 5.6 x 10 units

        const char* pictures[] = {"coin",        "rock",   "barrel",  "bottle",
                                  "letter_tile", "magnet", "boats/3", "shark"};
        const Vec2 sizes[] = {{0.6f, 0.6f}, {1.3f, 1.2f}, {1, 0.8f}, {0.6f, 0.8f},
                              {0.8f, 0.8f}, {0.8f, 0.8f}, {1.2f, 2}, {1, 1.6f}};
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.7f, 4.7f), turn(0, 360);
        for (int i = 0; i < kSprites; ++i) {
            GameObject* g = engine.world().CreateObject("sprite");
            g->transform().SetPosition({x(random), y(random), 0});
            if (i % 100 < turnedPercent)
                g->transform().SetLocalRotation(turn(random));
            auto* r = g->AddComponent<SpriteRenderer>();
            r->sprite = pictures[i % 8];
            r->SetSize(sizes[i % 8]);
            r->sortingOrder = i % 3;
        }

        GameObject* canvas = engine.world().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            GameObject* g = engine.world().CreateObject("label", &canvas->transform());
            auto* rect = g->AddComponent<UiRect>();
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->size = {300, 60};
            g->transform().SetLocalPosition({160.0f + (i % 4) * 250, 60.0f + (i / 4) * 72, 0});
            auto* text = g->AddComponent<Text>();
            text->text = "Score " + std::to_string(1000 + i * 37);
            text->fontSize = 40;
            text->bold = i % 2 == 0;
            labels.push_back(text);
        }
        for (int i = 0; i < 2 * SpriteTextures::kSteadyFrames; ++i) // rasterises every picture and line
            offscreen->Render(renderer);
    }
};

void Report(benchmark::State& state, const Scene& scene, std::chrono::steady_clock::time_point begin) {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["sprites"] = scene.renderer.stats().sprites;
    state.counters["texts"] = scene.renderer.stats().texts;
    state.counters["of_60Hz_budget"] = perFrame / kBudget60;
}

void BM_RenderFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        scene.offscreen->Render(scene.renderer);
    Report(state, scene, begin);
}
BENCHMARK(BM_RenderFrame)->ArgName("turned")->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameChangingText(benchmark::State& state) {
    Scene scene(0);
    long frame = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->text = "Score " + std::to_string(frame * 100 + static_cast<long>(i));
        scene.offscreen->Render(scene.renderer);
    }
    Report(state, scene, begin);
}
BENCHMARK(BM_RenderFrameChangingText)->Unit(benchmark::kMicrosecond);

} // namespace renderbench
