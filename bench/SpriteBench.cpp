// Rasterisation of the art: every sprite of assets/art at the largest size the game asks for
// on a phone, to catch pictures that would stall a frame when they are first drawn.
//
// BM_RasteriseSprites: each iteration rasterises every sprite once as the window's textures take
// it (parsed once beforehand, drawn into straight-alpha ARGB words in a buffer reused from sprite
// to sprite; the slowest parse is a counter of its own), at its natural size (100 px
// per world unit; the 540 x 960 window draws the world at 70 px per unit and the menus' art at
// its natural size), within the texture cache's 4-megapixel cap. Counters: the slowest sprite's best time
// over the iterations in milliseconds (the label names it) and the sum over all sprites. Fails when the
// slowest takes more than kBudgetMs, a 60 Hz frame: such a picture has to be simplified (a compositing group
// per shape, from `opacity` on a shape where `fill-opacity` or `stroke-opacity` would do, costs
// ten times more). The window rasterises what a scene shows while the scene loads, so this
// bounds what a sprite can cost there, not a frame of play.

#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/SvgRaster.h"
#include "tests/support/TestEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

using namespace platform;

constexpr double kBudgetMs = 16; // one 60 Hz frame
constexpr double kDisplayScale = 1;

void BM_RasteriseSprites(benchmark::State& state) {
    TestEngine engine;
    std::map<std::string, AssetRef<Sprite>> sprites;
    for (const auto& entry : std::filesystem::directory_iterator(MARLUNE_ASSETS_DIR "/art"))
        if (entry.path().extension() == ".svg") {
            std::string name = entry.path().stem().string();
            sprites[name] = engine.resources().Load<Sprite>(name);
            if (!sprites[name]) {
                state.SkipWithError(("sprite " + name + " did not load").c_str());
                return;
            }
        }
    // Each sprite is parsed once, as the window's textures keep it; the parse is timed apart.
    std::map<std::string, std::unique_ptr<SvgDocument>> documents;
    double slowestParse = 0;
    for (const auto& [name, sprite] : sprites) {
        auto begin = std::chrono::steady_clock::now();
        auto document = std::make_unique<SvgDocument>(sprite->svg);
        slowestParse = std::max(
            slowestParse,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        if (!document->Ok()) {
            state.SkipWithError((name + ": " + document->error()).c_str());
            return;
        }
        documents[name] = std::move(document);
    }
    std::map<std::string, double> best;
    std::vector<std::uint32_t> pixels; // reused from sprite to sprite, as the window's textures do
    std::string error;
    for (auto _ : state)
        for (const auto& [name, sprite] : sprites) {
            double w = sprite->size.x * kDisplayScale, h = sprite->size.y * kDisplayScale;
            if (w * h > SpriteTextures::kMaxPixels) {
                double k = std::sqrt(SpriteTextures::kMaxPixels / (w * h));
                w = std::floor(w * k);
                h = std::floor(h * k);
            }
            auto begin = std::chrono::steady_clock::now();
            const bool drawn =
                documents.at(name)->RasterizeArgb(std::max(1, int(w)), std::max(1, int(h)), pixels, error);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            if (!drawn) {
                state.SkipWithError((name + ": " + error).c_str());
                return;
            }
            auto [it, added] = best.emplace(name, ms);
            if (!added)
                it->second = std::min(it->second, ms);
        }
    auto slowest = std::max_element(best.begin(), best.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
    double total = 0;
    for (const auto& [name, ms] : best)
        total += ms;
    state.counters["slowest_ms"] = slowest->second;
    state.counters["all_ms"] = total;
    state.counters["slowest_parse_ms"] = slowestParse;
    state.SetLabel(slowest->first);
    if (slowest->second > kBudgetMs)
        state.SkipWithError((slowest->first + " takes " + std::to_string(slowest->second) + " ms, over the " +
                             std::to_string(kBudgetMs) + " ms budget")
                                .c_str());
}
BENCHMARK(BM_RasteriseSprites)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace bench
