/*
 * Exercises a horizontal scroll view by dragging, by flinging and through a linked scrollbar, and
 * reads the result from the content's local x. That x is 0 at the start and -(width - 1000) at the
 * far end, so a normalized position n means x = -n * (width - 1000). Build() must come first in a
 * test, as it creates the view and content the other helpers use. The expected speeds rest on the
 * fixed frame time of the pointer steps.
 */
#include "UiFixture.h"

#include "platform/object/World.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

#include <cmath>

using namespace platform;

namespace {

// A 1000 x 400 horizontal scroll view at (40, 760); its content starts with its left edge on
// the view's left edge.
class ScrollRectTest : public test::UiTest {
protected:
    void Build(float contentWidth) {
        GameObject* view = Box("view", canvas, {40, 760}, {1000, 400});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = engine.world().CreateObject("content", &view->transform());
        content = c->AddComponent<UiRect>();
        content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
        content->size = {contentWidth, 400};
        c->AddComponent<Image>();
        scroll->content = content;
        engine.Frame(kFrame);
    }
    float ContentX() const { return content->transform().localPosition().x; }
    // Presses at x, then moves 50 pixels left per frame `steps` times and lets go.
    void Fling(float x, int steps) {
        Press({x, 960});
        for (int i = 1; i <= steps; ++i)
            Move({x - 50.0f * i, 960});
        // Released where the last move ended, so the release adds no movement of its own.
        Release({x - 50.0f * steps, 960});
    }

    ScrollRect* scroll = nullptr;
    UiRect* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAlongItsAxis) {
    Build(3000);
    PixelRect viewport;
    ASSERT_TRUE(scroll->ViewportRect(viewport));
    EXPECT_EQ(viewport, (PixelRect{{40, 760}, {1000, 400}}));
    Press({540, 960});
    Move({530, 960}); // the drag begins here
    EXPECT_TRUE(scroll->dragging());
    Move({440, 1000});
    // The content follows from 530, where the drag began, not from the press at 540: 440 - 530 =
    // -90.
    EXPECT_FLOAT_EQ(ContentX(), -90);
    EXPECT_FLOAT_EQ(content->transform().localPosition().y, 0) << "not a vertical scroll view";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 90.0f / 2000);
    EXPECT_LT(scroll->velocity.x, 0);
    Release({440, 1000});
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRateAndStops) {
    // Wide enough for the glide to end long before the far edge, so no edge affects the decay.
    Build(20000);
    Fling(900, 6);
    float speed = scroll->velocity.x;
    ASSERT_LT(speed, -1000) << "a fling leaves the content gliding";
    const float perFrame = std::pow(0.135f, kFrame);
    float x = ContentX();
    int frames = 0;
    while (scroll->velocity.x != 0 && frames < 600) {
        engine.Frame(kFrame);
        ++frames;
        // The last step drops to exactly 0 and does not follow the decay ratio, so it is left out
        // of the checks.
        if (scroll->velocity.x == 0)
            break;
        EXPECT_NEAR(scroll->velocity.x / speed, perFrame, 1e-4);
        // The content moves by the speed already reduced in this frame, not by the one before it.
        EXPECT_NEAR(ContentX() - x, scroll->velocity.x * kFrame, 1e-3);
        speed = scroll->velocity.x;
        x = ContentX();
    }
    EXPECT_EQ(scroll->velocity.x, 0);
    // Falling to 0.135 of the speed per second, the glide needs ln(1800) / -ln(0.135) seconds,
    // about 7.5 / 2.0, to reach 1.
    EXPECT_NEAR(frames / 60.0f, 3.7f, 0.3f) << "from about 1800 down to 1 pixel per second";
    float rest = ContentX();
    for (int i = 0; i < 30; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(ContentX(), rest);
}

TEST_F(ScrollRectTest, ContentPulledPastAnEdgeStretchesAndSpringsBack) {
    Build(3000);
    Press({500, 960});
    Move({510, 960});
    Move({810, 960}); // 300 pixels right of the left bound
    float pulled = ContentX();
    EXPECT_GT(pulled, 100);
    EXPECT_LT(pulled, 200) << "the further past the edge, the less it follows";
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 0);
    Release({810, 960});
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    EXPECT_NEAR(ContentX(), 0, 0.01f);
    EXPECT_EQ(scroll->velocity.x, 0);

    // Without inertia a release stops the content where it is.
    scroll->inertia = false;
    // Flung left, into the allowed range, so no spring from the edge can move the content either.
    Fling(900, 4);
    float x = ContentX();
    engine.Frame(kFrame);
    EXPECT_EQ(ContentX(), x);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, ScrollbarAndScrollViewStayLinked) {
    Build(3000);
    GameObject* barObject = Box("bar", canvas, {40, 700}, {1000, 20});
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->handle = Box("handle", barObject, {0, 0}, {0, 20})->GetComponent<UiRect>();
    scroll->SetHorizontalScrollbar(bar);
    EXPECT_EQ(bar->scrollRect(), scroll);
    EXPECT_FLOAT_EQ(bar->size, 1000.0f / 3000);

    bar->SetValue(0.5f); // bar -> view
    EXPECT_FLOAT_EQ(ContentX(), -1000);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    // The handle's width is the visible share, 1/3, and its left edge travels over the remaining
    // 2/3: at 0.5 it spans 1/3 to 2/3 of the bar.
    EXPECT_FLOAT_EQ(bar->handle->anchorMin.x, 0.5f * (1 - 1.0f / 3));
    EXPECT_FLOAT_EQ(bar->handle->anchorMax.x, 0.5f * (1 - 1.0f / 3) + 1.0f / 3);

    scroll->SetHorizontalNormalizedPosition(0.25f); // view -> bar
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_FLOAT_EQ(ContentX(), -500);

    Press({540, 960}); // a drag updates the bar at once
    Move({530, 960});
    Move({330, 960});
    // The drag begins at 530, so the content goes from -500 to -700, and 700 / 2000 = 0.35.
    EXPECT_FLOAT_EQ(bar->value(), 0.35f);
    Release({330, 960});
    // There must be a glide left, or the stop checked below would prove nothing.
    ASSERT_NE(scroll->velocity.x, 0);

    std::string error;
    // Set through the type's field table, the value must take effect as it does with SetValue(),
    // content included.
    ASSERT_TRUE(Scrollbar::StaticType().FindField("value")->set(*bar, Value::Float(1), error));
    EXPECT_FLOAT_EQ(ContentX(), -2000);
    EXPECT_EQ(scroll->velocity.x, 0) << "a position set from code stops the glide";
    for (int i = 0; i < 10; ++i)
        engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(bar->value(), 1);

    scroll->SetHorizontalScrollbar(nullptr);
    EXPECT_EQ(bar->scrollRect(), nullptr);
    bar->SetValue(1.5f);
    EXPECT_FLOAT_EQ(bar->value(), 1) << "an unlinked bar keeps to 0..1";
    bar->SetValue(-0.2f);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_FLOAT_EQ(ContentX(), -2000);
}

} // namespace
