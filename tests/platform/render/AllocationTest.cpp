/*
 * Checks that drawing a frame costs no heap allocations of its own once a first frame has been
 * drawn. It builds a scene that mixes sprites, fills, clipping, wrapping and shrinking, renders it
 * once to warm up, then compares the allocations of a second render with those of walking the UI
 * alone. The target only counts calls, so that it adds no allocations to the measurement.
 */
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Counts the calls and keeps nothing.
class CountingTarget final : public RenderTarget {
public:
    Vec2 size() const override { return {540, 960}; }
    // Starting over here makes calls the count of the latest frame, not a sum over both renders.
    void BeginFrame(Color) override { calls = 0; }
    void DrawSprite(const SpriteDraw&) override { ++calls; }
    void DrawText(const TextDraw&) override { ++calls; }
    // Half the font size per byte: 10 bytes at 20 pixels measure 100. It must not allocate, as it
    // may run inside the measured render.
    float LineWidth(std::string_view line, float fontPixels, bool) override {
        return line.size() * fontPixels * 0.5f;
    }
    void PushClip(const ClipRect&) override { ++calls; }
    void PopClip() override { ++calls; }
    void EndFrame() override {}
    int calls = 0;
};

TEST(RendererAllocation, AFrameAllocatesNothingOnceWarm) {
    TestEngine engine;
    engine.resources().SetRootDirectory(MARLUNE_TESTS_DIR "/platform/render/fixtures");
    engine.input().SetScreenSize(540, 960);
    engine.world().CreateObject("camera")->AddComponent<Camera>();
    const char* sprites[] = {"solid", "half", "halves"};
    for (int i = 0; i < 60; ++i) {
        GameObject* g = engine.world().CreateObject("sprite");
        // A grid of 5 columns and 12 rows: x from -2 to 2, y from -5 to 6.
        g->transform().SetPosition({static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 5, 0});
        g->transform().SetLocalRotation(static_cast<float>(i * 7));
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = sprites[i % 3];
        r->sortingOrder = i % 4;
    }
    GameObject* canvas = engine.world().CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = engine.world().CreateObject("view", &canvas->transform());
    view->AddComponent<UiRect>()->clipChildren = true;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = engine.world().CreateObject("label", &view->transform());
        g->AddComponent<UiRect>()->size = {200, 80};
        auto* image = g->AddComponent<Image>();
        // The remainders mix the cases. Label 0 has no sprite, a radial fill and a long text that
        // wraps and shrinks; label 1 has the frame sprite, no fill and a short text that does
        // neither.
        image->sprite = i % 2 ? "frame" : "";
        image->fillMethod = i % 3 ? FillMethod::None : FillMethod::Radial360;
        image->fillAmount = 0.6f;
        auto* text = g->AddComponent<Text>();
        text->text = "Label " + std::to_string(i) + (i % 4 ? "" : " that wraps onto a second line");
        text->wrap = i % 2 == 0;
        text->shrinkToFit = i % 3 == 0;
    }

    Renderer renderer(engine);
    CountingTarget target;
    renderer.Render(target); // loads the sprites
    // What the UI's own traversal costs, which the renderer cannot help.
    long before = marlune::AllocationCount();
    engine.eventSystem().ForEachDrawable([](const UiDrawItem&) {});
    const long traversal = marlune::AllocationCount() - before;
    before = marlune::AllocationCount();
    renderer.Render(target);
    EXPECT_EQ(marlune::AllocationCount() - before, traversal);
    // 60 sprites and 20 labels make 80, so a frame that skipped much of the scene cannot pass as
    // free of allocations.
    EXPECT_GT(target.calls, 80);
}

} // namespace
} // namespace platform
