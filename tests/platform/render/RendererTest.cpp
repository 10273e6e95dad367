/*
 * Checks what the renderer asks of a backend for a given scene: which draws, in which order, and
 * where they land in target pixels. Each test builds world sprites through a camera, or UI
 * elements on a canvas, renders into a RecordingTarget and reads the recorded calls. World and UI
 * coordinates have y pointing up while the target's y points down, so expected positions are
 * flipped. Every Render clears the calls of the one before, so a test must read them, or fetch
 * them again, after each Render.
 */
#include "RecordingTarget.h"

#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Resources.h"
#include "platform/system/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;

// The tolerance is a thousandth of a target pixel.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class RendererTest : public ::testing::Test {
protected:
    // The screen matches the size of target, so world tests can count in target pixels directly.
    // Sprite names such as "solid" and "frame" are looked up under the fixtures directory.
    RendererTest() {
        engine.resources().SetRootDirectory(MARLUNE_TESTS_DIR "/platform/render/fixtures");
        engine.input().SetScreenSize(200, 100);
    }

    // A camera at (x, y) seeing 10 world units high: 10 screen pixels per unit on 200 x 100.
    Camera* AddCamera(float x, float y) {
        GameObject* g = engine.world().CreateObject("camera");
        g->SetTag("MainCamera");
        g->transform().SetPosition({x, y, -10});
        return g->AddComponent<Camera>();
    }
    SpriteRenderer* AddSprite(const std::string& name, const std::string& sprite, Vec3 at, int order = 0,
                              GameObject* parent = nullptr) {
        GameObject* g = engine.world().CreateObject(name, parent ? &parent->transform() : nullptr);
        // Sets the world position after the parent is attached, so a child lands at the given
        // place wherever its parent is.
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        return r;
    }
    // A canvas at scale 1 (the reference screen) and an element on it, anchored bottom-left.
    GameObject* AddElement(const std::string& name, GameObject* parent, Vec2 min, Vec2 size) {
        GameObject* g = engine.world().CreateObject(name, &parent->transform());
        auto* r = g->AddComponent<UiRect>();
        // With anchors and pivot at zero, the local position is the offset of the element's
        // lower-left corner from that of its parent.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->size = size;
        g->transform().SetLocalPosition({min.x, min.y, 0});
        return g;
    }
    GameObject* AddCanvas() {
        // Replaces the 200 x 100 screen set by the constructor, while target keeps its size. UI
        // lengths therefore shrink by 200 / 1080 across and 100 / 1920 down.
        engine.input().SetScreenSize(1080, 1920);
        GameObject* g = engine.world().CreateObject("canvas");
        g->AddComponent<Canvas>();
        return g;
    }

    // Must stay declared before renderer, which is built from it.
    TestEngine engine;
    Renderer renderer{engine};
    test::RecordingTarget target{{200, 100}};
};

// Order -1 comes first, with b before g as created; then order 0, with a before its child c. The
// disabled, the inactive and the far sprite are left out, which leaves 4.
TEST_F(RendererTest, WorldSpritesDrawBySortingOrderThenHierarchy) {
    AddCamera(0, 0);
    SpriteRenderer* a = AddSprite("a", "solid", {0, 0, 0});
    AddSprite("b", "half", {1, 0, 0}, -1);
    AddSprite("c", "frame", {2, 0, 0}, 0, &a->gameObject());
    AddSprite("d", "halves", {0, 1, 0}, 5)->SetEnabled(false);
    AddSprite("e", "halves", {0, 2, 0}, 5)->gameObject().SetActive(false);
    AddSprite("f", "halves", {50, 0, 0}, 5); // out of view
    AddSprite("g", "halves", {-1, 0, 0}, -1);

    renderer.Render(target);
    EXPECT_THAT(target.Names(), ElementsAre("sprite half", "sprite halves", "sprite solid", "sprite frame"));
    EXPECT_TRUE(target.ended);
    EXPECT_EQ(renderer.stats().sprites, 4);
}

TEST_F(RendererTest, WorldSpritesGoThroughTheCameraWithTheirTransform) {
    AddCamera(1, 0);
    SpriteRenderer* r = AddSprite("boat", "solid", {3, 2, 0});
    r->transform().SetLocalScale({2, 1, 1});
    r->transform().SetLocalRotation(90); // its right side now points up

    renderer.Render(target);
    ASSERT_EQ(target.calls.size(), 1u);
    // Vertices run from the picture's top-left to top-right, bottom-right and bottom-left.
    // Unturned, the sprite is 20 x 10 pixels; the quarter turn makes it a box from x 115 to 125
    // and y 20 to 40.
    const SpriteDraw& d = target.calls[0].sprite;
    ASSERT_EQ(d.vertexCount, 4);
    // Centre (3, 2) is 20 px right of the view's centre and 20 px up: target (120, 30).
    // The picture's top-left corner turns to the bottom-left of the drawn box.
    ExpectNear(d.vertices[0].position, {115, 40});
    ExpectNear(d.vertices[1].position, {115, 20});
    ExpectNear(d.vertices[2].position, {125, 20});
    ExpectNear(d.vertices[3].position, {125, 40});
    EXPECT_EQ(d.vertices[0].uv, (Vec2{0, 0}));
    EXPECT_EQ(d.vertices[2].uv, (Vec2{1, 1}));
    // The raster size ignores the rotation: it is the scaled picture before turning, not the 10 x
    // 20 box it covers.
    ExpectNear(d.rasterSize, {20, 10});
}

TEST_F(RendererTest, FlipXMirrorsThePicture) {
    AddCamera(0, 0);
    AddSprite("fish", "halves", {0, 0, 0})->flipX = true;
    renderer.Render(target);
    ASSERT_EQ(target.calls.size(), 1u);
    const SpriteDraw& d = target.calls[0].sprite;
    // The sprite covers x 95 to 105 around the centre (100, 50). Flipping swaps the positions of
    // the left and right vertices.
    ExpectNear(d.vertices[0].position, {105, 45}); // the picture's left edge on the right
    ExpectNear(d.vertices[1].position, {95, 45});
}

TEST_F(RendererTest, WorldTextsDrawAmongTheSpritesCentredOnTheirObject) {
    AddCamera(1, 0);
    SpriteRenderer* tile = AddSprite("tile", "solid", {3, 2, 0}, 5);
    // Makes each text a child of the given object without moving it, so it sits on the parent's
    // centre.
    auto text = [&](const std::string& what, int order, GameObject* parent) {
        GameObject* g = engine.world().CreateObject(what, &parent->transform());
        auto* t = g->AddComponent<WorldText>();
        t->text = what;
        t->size = 0.5f;
        t->sortingOrder = order;
        return t;
    };
    // Shares the tile's sorting order, so only its place below the tile in the hierarchy puts it
    // on top. The empty and the disabled text are not drawn and not counted.
    WorldText* glyph = text("A", 5, &tile->gameObject());
    text("under", 4, &tile->gameObject());
    text("", 5, &tile->gameObject());
    text("off", 5, &tile->gameObject())->SetEnabled(false);
    AddSprite("over", "frame", {3, 2, 0}, 6);

    renderer.Render(target);
    EXPECT_THAT(target.Names(), ElementsAre("text under", "sprite solid", "text A", "sprite frame"));
    EXPECT_EQ(renderer.stats().texts, 2);
    // 10 px per unit: the centre (3, 2) lands at target (120, 30), the line is 5 px high.
    const TextDraw& d = target.calls[2].text;
    EXPECT_FLOAT_EQ(d.fontPixels, 5);
    ExpectNear(d.rectMin + d.rectSize * 0.5f, {120, 30});
    ExpectNear(d.alignment, {0.5f, 0.5f});
    ExpectNear(d.pivot, {120, 30});
    EXPECT_NEAR(d.rotation, 0, 1e-3f);

    glyph->transform().SetLocalScale({2, 2, 1});
    tile->transform().SetLocalRotation(90); // turns the glyph with it, a quarter anticlockwise
    renderer.Render(target);
    // Fetched anew because the second Render cleared the calls that d referred to. The font
    // doubles with the scale, 5 to 10 pixels, and an anticlockwise turn comes out negative.
    const TextDraw& turned = target.calls[2].text;
    EXPECT_FLOAT_EQ(turned.fontPixels, 10);
    ExpectNear(turned.pivot, {120, 30});
    EXPECT_NEAR(turned.rotation, -90, 1e-3f);

    // The camera at x = 1 sees from -9 to 11. The glyph follows its parent to x = 40 and is
    // dropped, leaving a count of 0.
    tile->transform().SetPosition({40, 2, 0}); // far out of view
    renderer.Render(target);
    EXPECT_EQ(renderer.stats().texts, 0);
}

TEST_F(RendererTest, WithoutACameraOnlyTheUiIsDrawn) {
    AddSprite("a", "solid", {0, 0, 0});
    GameObject* canvas = AddCanvas();
    // An image without a sprite name is drawn as a plain rectangle, recorded as "sprite -". It is
    // the only call, as the world sprite has no camera to be seen through.
    AddElement("panel", canvas, {0, 0}, {100, 100})->AddComponent<Image>();
    renderer.clearColor = {0.1f, 0.2f, 0.3f, 1};
    renderer.Render(target);
    EXPECT_THAT(target.Names(), ElementsAre("sprite -"));
    EXPECT_EQ(target.cleared, renderer.clearColor);
}

TEST_F(RendererTest, UiImagesAndTextsLandOnTheirRects) {
    GameObject* canvas = AddCanvas(); // 1080 x 1920 on a 200 x 100 target
    // 108 of 1080 is 20 pixels from the left and 192 of 1920 is 10 from the bottom; the size
    // becomes 40 x 20. Counted from the top, the rectangle runs from 100 - 10 - 20 = 70 to 90.
    GameObject* label = AddElement("label", canvas, {108, 192}, {216, 384});
    auto* image = label->AddComponent<Image>();
    image->sprite = "solid";
    image->color = {1, 0, 0, 0.5f};
    auto* text = label->AddComponent<Text>();
    text->text = "Hi";
    text->fontSize = 96;
    text->alignment = TextAlignment::TopLeft;
    text->bold = true;

    renderer.Render(target);
    ASSERT_THAT(target.Names(), ElementsAre("sprite solid", "text Hi"));
    const SpriteDraw& d = target.calls[0].sprite;
    // A tenth in from the left and bottom, a fifth of the screen large.
    ExpectNear(d.vertices[0].position, {20, 70});
    ExpectNear(d.vertices[2].position, {60, 90});
    EXPECT_EQ(d.color, image->color);
    const TextDraw& t = target.calls[1].text;
    ExpectNear(t.rectMin, {20, 70});
    ExpectNear(t.rectSize, {40, 20});
    // The font follows the vertical scale alone: 96 * 100 / 1920 = 5 pixels, although the two axes
    // are scaled differently here.
    EXPECT_FLOAT_EQ(t.fontPixels, 96.0f * 100 / 1920);
    EXPECT_EQ(t.alignment, (Vec2{0, 0})); // top-left in target terms
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(renderer.stats().texts, 1);
}

TEST_F(RendererTest, WrappingAndShrinkingTextsFitTheirRectangleAsTheTargetMeasures) {
    GameObject* canvas = AddCanvas(); // reference pixels on a 200 x 100 target: 0.185 x 0.052
    GameObject* label = AddElement("label", canvas, {0, 0}, {540, 400}); // 100 target pixels wide
    auto* text = label->AddComponent<Text>();
    // 20 characters of 10 pixels need 200, and the label has 100. "Pick up 2" takes 90 and adding
    // "power" would take 150, so the line breaks there; "power ups." takes exactly 100 and still
    // fits.
    text->text = "Pick up 2 power ups.";
    text->fontSize = 384; // 20 target pixels: 10 a character, 10 to a line
    text->wrap = true;
    GameObject* other = AddElement("other", canvas, {540, 0}, {540, 400});
    auto* plain = other->AddComponent<Text>();
    plain->text = text->text;
    plain->fontSize = text->fontSize;

    renderer.Render(target);
    EXPECT_THAT(target.Names(), ElementsAre("text Pick up 2\npower ups.", "text Pick up 2 power ups."));
    EXPECT_EQ(target.calls[0].text.lineSpacing, 1);
    // Spacing is passed on to the target as set and must show up in the next frame, though the
    // text itself is unchanged.
    text->lineSpacing = 1.25f;
    renderer.Render(target);
    EXPECT_EQ(target.calls[0].text.lineSpacing, 1.25f);
    plain->shrinkToFit = true; // 200 pixels of text in 100: drawn at half the size, unbroken
    renderer.Render(target);
    EXPECT_EQ(target.Names()[1], "text Pick up 2 power ups.");
    EXPECT_FLOAT_EQ(target.calls[1].text.fontPixels, 10);
    EXPECT_FLOAT_EQ(target.calls[0].text.fontPixels, 20);
    // A new text, rectangle or weight wraps it again.
    text->text = "Score 1000 points.";
    renderer.Render(target);
    EXPECT_EQ(target.Names()[0], "text Score 1000\npoints.");
    label->GetComponent<UiRect>()->size = {1080, 400}; // 200 target pixels wide
    renderer.Render(target);
    EXPECT_EQ(target.Names()[0], "text Score 1000 points.");
    text->bold = true;
    // RecordingTarget ignores the bold argument of LineWidth, so the test widens the letters
    // itself. "Score" takes 120 of 200 pixels, "Score 1000" would take 240 and "1000 points." 288,
    // hence three lines.
    target.charWidth = 1.2f; // bold letters 24 pixels wide
    renderer.Render(target);
    EXPECT_EQ(target.Names()[0], "text Score\n1000\npoints.");
}

TEST_F(RendererTest, AShadowedTextDrawsItsShadowFirstDownAndToTheRight) {
    GameObject* canvas = AddCanvas();
    auto* text = AddElement("score", canvas, {0, 0}, {540, 400})->AddComponent<Text>();
    text->text = "000150";
    text->fontSize = 384; // 20 target pixels
    text->color = {1, 1, 1, 1};
    renderer.Render(target);
    ASSERT_THAT(target.Names(), ElementsAre("text 000150")) << "no shadow by default";

    text->shadow = {0.1f, 0.2f, 0.3f, 0.5f};
    renderer.Render(target);
    ASSERT_THAT(target.Names(), ElementsAre("text 000150", "text 000150"));
    const TextDraw& shadow = target.calls[0].text;
    const TextDraw& label = target.calls[1].text;
    EXPECT_EQ(shadow.color, text->shadow);
    EXPECT_EQ(label.color, text->color);
    // The offset is a fraction of the drawn font size, so it scales with the text. Adding it to y
    // moves the shadow down, as the target's y grows downwards.
    const float offset = 20 * Text::kShadowOffset;
    ExpectNear(shadow.rectMin, label.rectMin + Vec2{offset, offset});
    ExpectNear(shadow.rectSize, label.rectSize);
    EXPECT_EQ(shadow.fontPixels, label.fontPixels);
    // The shadow costs a second draw call but is not counted as a text of its own.
    EXPECT_EQ(renderer.stats().texts, 1) << "one label";
}

TEST_F(RendererTest, SlicedSpritesKeepTheirBordersAtTheArtScale) {
    GameObject* canvas = AddCanvas();
    engine.input().SetScreenSize(1080, 1920);
    // A target as large as the reference screen, so that one reference pixel is one target pixel.
    test::RecordingTarget full({1080, 1920});
    auto* image = AddElement("panel", canvas, {0, 0}, {400, 300})->AddComponent<Image>();
    image->sprite = "frame"; // 60 x 60, 20 px borders
    renderer.Render(full);
    ASSERT_EQ(full.calls.size(), 9u);
    // 20 picture pixels are 40 reference pixels, here 40 screen pixels.
    const SpriteDraw& corner = full.calls[0].sprite;
    // The panel's top is at 1920 - 300 = 1620. The nine pieces start with the top-left corner, and
    // the middle one is the fifth.
    ExpectNear(corner.vertices[0].position, {0, 1620});
    ExpectNear(corner.vertices[2].position, {40, 1660});
    // The size of the whole 60 x 60 picture at twice its scale, not that of the 40 x 40 piece.
    ExpectNear(corner.rasterSize, {120, 120});
    const SpriteDraw& middle = full.calls[4].sprite;
    ExpectNear(middle.vertices[0].position, {40, 1660});
    // The panel ends at x = 400 and y = 1920; taking off a 40 pixel border on each side leaves 360
    // and 1880.
    ExpectNear(middle.vertices[2].position, {360, 1880});

    // Filled images are not sliced.
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    renderer.Render(full);
    ASSERT_EQ(full.calls.size(), 1u);
    // Half of the 400 pixel width is filled from the left, over the full height.
    ExpectNear(full.calls[0].sprite.vertices[2].position, {200, 1920});
}

// The children of the view share one push and one pop, and the pop comes before the next sibling
// is drawn, so "after" is not clipped. The view has no image and draws nothing itself.
TEST_F(RendererTest, ClipsFollowScrollViews) {
    GameObject* canvas = AddCanvas();
    AddElement("before", canvas, {0, 0}, {10, 10})->AddComponent<Image>();
    GameObject* view = AddElement("view", canvas, {540, 960}, {108, 192});
    view->GetComponent<UiRect>()->clipChildren = true;
    AddElement("inside", view, {0, 0}, {10, 10})->AddComponent<Image>();
    AddElement("also", view, {5, 5}, {10, 10})->AddComponent<Image>();
    AddElement("after", canvas, {0, 0}, {10, 10})->AddComponent<Image>();

    renderer.Render(target);
    EXPECT_THAT(target.Names(), ElementsAre("sprite -", "push", "sprite -", "sprite -", "pop", "sprite -"));
    const ClipRect& clip = target.calls[1].clip;
    // Half of the target's width is x = 100. The view's bottom is 50 pixels up and it is 10 high,
    // so its top is at 100 - 50 - 10 = 40.
    ExpectNear(clip.min, {100, 40});
    ExpectNear(clip.size, {20, 10});
}

TEST_F(RendererTest, MissingSpritesAreLoggedOnceAndSkipped) {
    AddCamera(0, 0);
    AddSprite("a", "nowhere", {0, 0, 0});
    AddSprite("b", "solid", {1, 0, 0});
    int errors = 0;
    // Subscribed before the first Render, where the error is expected; the second Render must add
    // none.
    engine.log().Subscribe([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    renderer.Render(target);
    renderer.Render(target);
    // The missing sprite does not stop the frame: "solid", which comes after it, is still drawn.
    EXPECT_THAT(target.Names(), ElementsAre("sprite solid"));
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace platform
