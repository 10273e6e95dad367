/*
 * Compares the screen rectangles that elements work out from their canvas, anchors, pivot, size,
 * position and scale with values calculated by hand. A rectangle is a bottom-left corner and a
 * size in screen pixels, with y growing upwards, while the sizes and positions of elements are in
 * reference pixels. No test here runs a frame: after a change of screen or field the next query
 * must already give the new result.
 */
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"

using namespace platform;

namespace {

class Layout : public test::UiTest {};

struct ScaleCase {
    int width, height;
    float scale;
    Vec2 canvasReferenceSize; // the screen in reference pixels
};

TEST_F(Layout, CanvasScaleFitsTheReferencePortraitIntoTheScreen) {
    // The scale is the smaller of width / 1080 and height / 1920. At 1920 x 1080 these are 1.78
    // and 0.5625, so 0.5625 is used and the canvas becomes 1920 / 0.5625 = 3413.33 wide.
    const ScaleCase cases[] = {
        {540, 960, 0.5f, {1080, 1920}},          // the desktop default
        {1080, 1920, 1, {1080, 1920}},           // the reference itself
        {1920, 1080, 0.5625f, {3413.33f, 1920}}, // wider: the height decides, the canvas widens
        {1080, 2400, 1, {1080, 2400}},           // taller phone: the width decides, the canvas grows up
        {0, 0, 1, {0, 0}},                       // no screen yet: no scale, no area
    };
    Canvas* c = canvas->GetComponent<Canvas>();
    GameObject* full = engine.world().CreateObject("full", &canvas->transform());
    full->AddComponent<UiRect>()->StretchToParent();
    for (const ScaleCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
        engine.input().SetScreenSize(k.width, k.height);
        EXPECT_FLOAT_EQ(c->scaleFactor(), k.scale);
        PixelRect r = full->GetComponent<UiRect>()->ScreenRect();
        EXPECT_EQ(r, (PixelRect{{0, 0}, {float(k.width), float(k.height)}}));
        Vec2 local = full->GetComponent<UiRect>()->LocalSize();
        EXPECT_NEAR(local.x, k.canvasReferenceSize.x, 0.01f);
        EXPECT_NEAR(local.y, k.canvasReferenceSize.y, 0.01f);
    }
}

struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, size, position;
    PixelRect expected; // on a 540 x 960 screen (scale 0.5)
};

TEST_F(Layout, ScreenRectFollowsAnchorsPivotAndPosition) {
    // In the top-left case the anchor is at (0, 960); the offset (20, -30) halves to (10, -15) and
    // puts the pivot, the top-left corner, at (10, 945), so the bottom is 945 - 50 = 895. Where
    // the anchors are apart, size is added to the span between them: 540 - 40 x 0.5 = 520.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {{220, 455}, {100, 50}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}, {{10, 895}, {100, 50}}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {200, 100}, {-10, 10}, {{435, 5}, {100, 50}}},
        {"pivot away from the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {0, 0},
         {{270, 480}, {100, 50}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {{10, 10}, {520, 940}}},
        {"stretched across, moved up",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 200},
         {0, 100},
         {{0, 480}, {540, 100}}},
    };
    engine.input().SetScreenSize(540, 960);
    for (const RectCase& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* g = engine.world().CreateObject(k.what, &canvas->transform());
        auto* r = g->AddComponent<UiRect>();
        r->anchorMin = k.anchorMin;
        r->anchorMax = k.anchorMax;
        r->pivot = k.pivot;
        r->size = k.size;
        g->transform().SetLocalPosition({k.position.x, k.position.y, 0});
        EXPECT_EQ(r->ScreenRect(), k.expected);
    }
}

TEST_F(Layout, ScaleCarriesDownTheHierarchyAndGroupsCoverTheirParent) {
    // A 400 x 400 card at the centre, doubled; a plain group inside; a badge at its top-right.
    GameObject* card = engine.world().CreateObject("card", &canvas->transform());
    // No anchors are set: the expected corner, 540 - 400 = 140 and 960 - 400 = 560, also relies on
    // the defaults centring the card.
    card->AddComponent<UiRect>()->size = {400, 400};
    card->transform().SetLocalScale({2, 2, 1});
    GameObject* group = engine.world().CreateObject("group", &card->transform());
    GameObject* badge = engine.world().CreateObject("badge", &group->transform());
    auto* r = badge->AddComponent<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = {1, 1};
    r->size = {100, 50};
    badge->transform().SetLocalPosition({-10, -10, 0});

    EXPECT_EQ(card->GetComponent<UiRect>()->ScreenRect(), (PixelRect{{140, 560}, {800, 800}}));
    UiFrame f;
    // The group has no UiRect, so its frame is asked for through its transform.
    ASSERT_TRUE(FrameOf(group->transform(), f));
    EXPECT_EQ(f.rect, (PixelRect{{140, 560}, {800, 800}}));
    ASSERT_TRUE(r->ScreenFrame(f));
    // The card's top-right corner is at (940, 1360); the offset doubles to (-20, -20) and the size
    // to 200 x 100, which gives 940 - 20 - 200 = 720 and 1360 - 20 - 100 = 1240.
    EXPECT_EQ(f.rect, (PixelRect{{720, 1240}, {200, 100}})); // the offset and size doubled too
    EXPECT_EQ(f.unit, (Vec2{2, 2}));
    EXPECT_EQ(r->LocalSize(), (Vec2{100, 50}));
}

TEST_F(Layout, MirroredElementKeepsAPositiveRectangle) {
    GameObject* g = Box("flipped", canvas, {100, 100}, {200, 50});
    g->transform().SetLocalScale({-1, 1, 1});
    UiFrame f;
    ASSERT_TRUE(FrameOf(g->transform(), f));
    EXPECT_EQ(f.rect, (PixelRect{{-100, 100}, {200, 50}})); // mirrored about its pivot (bottom-left)
    // The flip survives as the sign of unit, since the rectangle itself is kept with a positive
    // size.
    EXPECT_EQ(f.unit, (Vec2{-1, 1}));
}

TEST_F(Layout, ElementOutsideAnyCanvasHasNoRectangle) {
    GameObject* loose = engine.world().CreateObject("loose");
    auto* r = loose->AddComponent<UiRect>();
    EXPECT_TRUE(r->ScreenRect().empty());
    UiFrame f;
    EXPECT_FALSE(r->ScreenFrame(f));
}

} // namespace
