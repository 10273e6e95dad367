/*
 * Draws small scenes off screen with the real renderer and compares single pixels with positions
 * worked out by hand. RenderPixels opens an off-screen target, and its helpers build cameras,
 * sprites and canvas elements; a test calls Open, adds objects, calls Draw and then reads pixels
 * with At. World positions and canvas coordinates have y up, while pixels count from the top, so
 * the ranges in the comments are already flipped. The Screenshot tests at the end go through
 * picture files instead and load them again with SDL_image.
 */
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/Screenshot.h"
#include "platform/system/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

namespace platform {
namespace {

const Rgba8 kBlack{0, 0, 0, 255};

// Alpha is not compared. The where text names the checked spot, as one test looks at many.
void ExpectColor(Rgba8 actual, Rgba8 expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

// An engine whose content root holds the fixture pictures, drawn off screen at the screen's size.
class RenderPixels : public ::testing::Test {
protected:
    void Open(int width, int height) {
        engine.resources().SetRootDirectory(MARLUNE_TESTS_DIR "/platform/render/fixtures");
        // The engine's screen and the target get the same size, because layout follows the one and
        // pixels are read from the other.
        engine.input().SetScreenSize(width, height);
        std::string error;
        offscreen = OffscreenRenderer::Create(width, height, engine.log(), error);
        ASSERT_TRUE(offscreen) << error;
    }
    // A camera at the origin seeing 10 units high.
    void AddCamera() {
        GameObject* g = engine.world().CreateObject("camera");
        g->transform().SetPosition({0, 0, -10});
        g->AddComponent<Camera>();
    }
    SpriteRenderer* AddSprite(const std::string& sprite, Vec3 at, Color color) {
        GameObject* g = engine.world().CreateObject(sprite);
        g->transform().SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->color = color;
        return r;
    }
    GameObject* AddCanvas() {
        GameObject* g = engine.world().CreateObject("canvas");
        g->AddComponent<Canvas>();
        return g;
    }
    // An element anchored at its parent's bottom-left corner, in reference pixels.
    GameObject* AddElement(GameObject* parent, Vec2 min, Vec2 size) {
        GameObject* g = engine.world().CreateObject("element", &parent->transform());
        auto* r = g->AddComponent<UiRect>();
        // With both anchors and the pivot in the parent's corner, the local position set below is
        // the element's own bottom-left corner, and size is its full size.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->size = size;
        g->transform().SetLocalPosition({min.x, min.y, 0});
        return g;
    }
    Image* AddImage(GameObject* parent, Vec2 min, Vec2 size, const std::string& sprite, Color color) {
        auto* image = AddElement(parent, min, size)->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        return image;
    }
    void Draw() { offscreen->Render(renderer); }
    // Reads the picture of the last Draw; changes made to the scene since then do not show.
    Rgba8 At(int x, int y) const { return offscreen->PixelAt(x, y); }

    // Must stay above renderer, which is constructed from it.
    Engine engine;
    Renderer renderer{engine};
    std::unique_ptr<OffscreenRenderer> offscreen;
};

TEST_F(RenderPixels, AWorldSpriteLandsWhereTheCameraSeesIt) {
    Open(100, 100); // 10 pixels per unit, the origin at pixel (50, 50)
    AddCamera();
    // The centre falls on pixel (50 + 2 * 10, 50 - 1 * 10) = (70, 40), and the one-unit square
    // reaches 5 pixels to each side.
    AddSprite("solid", {2, 1, 0}, {0, 1, 0, 1}); // covers x 65..75, y 35..45 (y down)
    AddSprite("solid", {-2, -2, 0}, {1, 0, 0, 1})->transform().SetLocalRotation(45);
    Draw();
    struct Case {
        int x, y;
        Rgba8 color;
    };
    // The first three points test the centre and two opposite corners of the upright square; the
    // next four lie just outside each of its sides.
    const Case cases[] = {
        {70, 40, {0, 255, 0, 255}},
        {66, 36, {0, 255, 0, 255}},
        {74, 44, {0, 255, 0, 255}},
        {63, 40, kBlack},
        {77, 40, kBlack},
        {70, 33, kBlack},
        {70, 47, kBlack},
        // The turned square is a diamond about (30, 70), 7 pixels to each tip: its box's corners
        // stay empty (points kept 2 pixels from the edges: triangles may round by one).
        {30, 70, {255, 0, 0, 255}},
        {29, 65, {255, 0, 0, 255}},
        {34, 70, {255, 0, 0, 255}},
        {25, 65, kBlack},
        {35, 75, kBlack},
    };
    for (const Case& c : cases)
        ExpectColor(At(c.x, c.y), c.color, 2, "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
}

TEST_F(RenderPixels, HalfTransparentPicturesBlendWithStraightAlpha) {
    Open(100, 100);
    AddCamera();
    // On a white ground red stays at 255 in any mix, so the opacity shows in green and blue: at
    // one half they are 255 * 0.5, about 128.
    renderer.clearColor = {1, 1, 1, 1};
    AddSprite("half", {-2, 2, 0}, {1, 1, 1, 1});                                  // red at half opacity
    AddSprite("half", {2, 2, 0}, {1, 1, 1, 1})->transform().SetLocalRotation(30); // drawn as triangles
    AddSprite("solid", {-2, -2, 0}, {0, 0, 1, 0.5f});                             // a half-transparent tint
    // 0.5 from the picture times 0.5 from the tint leaves 0.25 opacity, so white keeps 255 * 0.75,
    // about 191, in green and blue.
    AddSprite("half", {2, -2, 0}, {1, 1, 1, 0.5f});                               // both: a quarter
    Draw();
    ExpectColor(At(30, 30), {255, 128, 128, 255}, 3, "half");
    ExpectColor(At(70, 30), {255, 128, 128, 255}, 3, "half, turned");
    ExpectColor(At(30, 70), {128, 128, 255, 255}, 3, "tinted");
    ExpectColor(At(70, 70), {255, 191, 191, 255}, 3, "half, tinted");
}

TEST_F(RenderPixels, UiImageAndTextAppearInTheirRects) {
    Open(108, 192); // the reference canvas at a tenth
    GameObject* canvas = AddCanvas();
    // Worked out: 200..600 above the bottom is 20..60 pixels at a tenth, and 192 - 60 = 132 to 192
    // - 20 = 172 from the top.
    AddImage(canvas, {100, 200}, {300, 400}, "solid", {1, 0, 0, 1}); // x 10..40, y 132..172
    GameObject* label = AddElement(canvas, {100, 1400}, {880, 300}); // x 10..98, y 22..52
    auto* text = label->AddComponent<Text>();
    text->text = "MMM";
    text->fontSize = 200; // 20 pixels
    text->color = {0, 1, 0, 1};
    Draw();

    ExpectColor(At(25, 150), {255, 0, 0, 255}, 2, "image");
    ExpectColor(At(8, 150), kBlack, 2, "left of the image");
    ExpectColor(At(42, 150), kBlack, 2, "right of the image");
    ExpectColor(At(25, 130), kBlack, 2, "above the image");
    ExpectColor(At(25, 174), kBlack, 2, "below the image");

    // Green appears only in the text's rectangle, centred in it.
    int greenInside = 0, greenOutside = 0;
    // Start values beyond the far ends, so the first green pixel sets both.
    int minX = 108, maxX = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 108; ++x) {
            Rgba8 p = At(x, y);
            // Faint edge pixels of the letters are skipped, as is anything with much red in it.
            if (p.g < 128 || p.r > 64)
                continue;
            if (x >= 10 && x < 98 && y >= 22 && y < 52) {
                ++greenInside;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            } else {
                ++greenOutside;
            }
        }
    EXPECT_GT(greenInside, 50);
    EXPECT_EQ(greenOutside, 0);
    // 54 is the middle of the label's 10..98.
    EXPECT_NEAR((minX + maxX) / 2.0, 54, 2);
    EXPECT_EQ(renderer.stats().texts, 1);
}

TEST_F(RenderPixels, WrappedOrShrunkTextStaysInsideItsRectangle) {
    Open(540, 960);                                                       // half the reference canvas
    GameObject* label = AddElement(AddCanvas(), {240, 1000}, {600, 400}); // x 120..420, y 260..460
    auto* text = label->AddComponent<Text>();
    // The rectangle is 300 x 200 pixels. Four capitals and a space fit twice into 300, fourteen in
    // a row need about 378 and do not, and seven lines of 32 need 224 of the 200 pixels.
    text->fontSize = 64; // 32 pixels, about 27 a capital M: room for six lines
    text->color = {0, 1, 0, 1};
    struct Case {
        const char* text;
        bool wrap, shrink;
        int lines;      // bands of rows with ink
        bool overflows; // ink right or left of the rectangle
    };
    const Case cases[] = {
        {"MMMM MMMM MMMM", false, false, 1, true}, // too wide for one line
        {"MMMM MMMM MMMM", true, false, 2, false},
        {"MMMMMMMMMMMMMM", true, false, 2, false}, // one word, cut
        {"MM\nMMMM MMMM MMMM", true, false, 3, false},
        {"MM MM", true, false, 1, false},
        {"98765432109876543", false, true, 1, false},          // drawn smaller on one line
        {"MM\nMM\nMM\nMM\nMM\nMM\nMM", false, true, 7, false}, // seven lines, smaller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        text->wrap = c.wrap;
        text->shrinkToFit = c.shrink;
        Draw();
        int bands = 0, outside = 0;
        bool inkAbove = false;
        // Counts lines by rows: a row with any green pixel is inked, and a band begins where an
        // inked row follows an empty one. The whole picture is searched, not just the rectangle,
        // so that overflowing text is found.
        for (int y = 0; y < 960; ++y) {
            bool ink = false;
            for (int x = 0; x < 540; ++x) {
                if (At(x, y).g < 128)
                    continue;
                ink = true;
                // The ranges include their start and exclude their end, so x 419 is inside and x
                // 420 outside.
                outside += x < 120 || x >= 420 || y < 260 || y >= 460 ? 1 : 0;
            }
            bands += ink && !inkAbove ? 1 : 0;
            inkAbove = ink;
        }
        EXPECT_EQ(bands, c.lines);
        // Compares whether there is any ink outside, not how much, since the exact number depends
        // on the letter shapes.
        EXPECT_EQ(outside > 0, c.overflows);
    }
}

TEST_F(RenderPixels, LinesAreSpacedByTheirLineSpacing) {
    Open(540, 960);
    auto* text = AddElement(AddCanvas(), {240, 800}, {600, 600})->AddComponent<Text>(); // y 260..560
    text->fontSize = 64;                                                                // 32 pixels
    text->color = {0, 1, 0, 1};
    text->text = "MM\nMM";
    // The first row of ink of each line, top to bottom.
    auto lineTops = [this] {
        std::vector<int> tops;
        bool inkAbove = false;
        for (int y = 0; y < 960; ++y) {
            bool ink = false;
            // The letters are centred on x 270 and about 54 pixels wide, so these columns hold
            // them with room to spare. The search of a row ends at the first ink.
            for (int x = 200; x < 340 && !ink; ++x)
                ink = At(x, y).g >= 128;
            if (ink && !inkAbove)
                tops.push_back(y);
            inkAbove = ink;
        }
        return tops;
    };
    for (float spacing : {1.0f, 2.0f}) {
        SCOPED_TRACE(spacing);
        text->lineSpacing = spacing;
        Draw();
        const std::vector<int> tops = lineTops();
        ASSERT_EQ(tops.size(), 2u);
        // With a 32 pixel font the tops lie 32 pixels apart at spacing 1 and 64 at spacing 2.
        EXPECT_NEAR(tops[1] - tops[0], 32 * spacing, 1.5);
        // 410 is the middle of y 260..560. Wider spacing pushes the first line up as far as the
        // second goes down, so the mean of the tops stays near 397.
        EXPECT_NEAR((tops[0] + tops[1]) / 2.0, 410 - 16 + 3, 8) << "the block stays centred";
    }
}

TEST_F(RenderPixels, ScrollViewsClipTheirContent) {
    Open(108, 192);
    GameObject* canvas = AddCanvas();
    GameObject* view = AddElement(canvas, {300, 800}, {400, 400}); // x 30..70, y 72..112
    view->GetComponent<UiRect>()->clipChildren = true;
    // Unclipped it would cover x 0..100 and y 42..142, so each of the four points outside the view
    // would be blue if clipping failed.
    AddImage(view, {-300, -300}, {1000, 1000}, "solid", {0, 0, 1, 1}); // far beyond the view
    // Covers x 0..10 and y 182..192, outside the view's clip area. It shows only if the clip ends
    // with the view's children.
    AddImage(canvas, {0, 0}, {100, 100}, "", {1, 1, 0, 1});            // after the view: not clipped
    Draw();
    ExpectColor(At(50, 92), {0, 0, 255, 255}, 2, "inside the view");
    ExpectColor(At(31, 73), {0, 0, 255, 255}, 2, "inside, at the corner");
    ExpectColor(At(28, 92), kBlack, 2, "left of the view");
    ExpectColor(At(72, 92), kBlack, 2, "right of the view");
    ExpectColor(At(50, 70), kBlack, 2, "above the view");
    ExpectColor(At(50, 114), kBlack, 2, "below the view");
    ExpectColor(At(5, 187), {255, 255, 0, 255}, 2, "a later element");
}

TEST_F(RenderPixels, SlicedPanelsKeepTheirBordersAndFillsCut) {
    Open(540, 960); // a picture pixel is a screen pixel
    GameObject* canvas = AddCanvas();
    // Stretched to 200 x 150 pixels, the frame must keep its 20 pixel borders. The points at 10
    // pixels from an edge are therefore blue, and those at 23 already white.
    AddImage(canvas, {0, 1000}, {400, 300}, "frame", {1, 1, 1, 1});             // x 0..200, y 310..460
    Image* clock = AddImage(canvas, {0, 0}, {400, 400}, "solid", {1, 1, 1, 1}); // x 0..200, y 760..960
    clock->fillMethod = FillMethod::Radial360;
    // The disc's middle is (100, 860). A quarter starting at the top and going clockwise fills x
    // above 100 and y below 860, so (150, 810) is white.
    clock->fillAmount = 0.25f;
    Draw();
    ExpectColor(At(10, 385), {0, 0, 255, 255}, 2, "left border");
    ExpectColor(At(190, 385), {0, 0, 255, 255}, 2, "right border");
    ExpectColor(At(100, 320), {0, 0, 255, 255}, 2, "top border");
    ExpectColor(At(100, 450), {0, 0, 255, 255}, 2, "bottom border");
    ExpectColor(At(23, 385), {255, 255, 255, 255}, 2, "middle, past the 20 pixel border");
    ExpectColor(At(177, 385), {255, 255, 255, 255}, 2, "middle, right side");
    ExpectColor(At(100, 333), {255, 255, 255, 255}, 2, "middle, below the top border");
    // A quarter of a round timer: the top-right quarter only.
    ExpectColor(At(150, 810), {255, 255, 255, 255}, 2, "top-right quarter");
    ExpectColor(At(50, 810), kBlack, 2, "top-left quarter");
    ExpectColor(At(150, 910), kBlack, 2, "bottom-right quarter");
}

TEST_F(RenderPixels, APlainColourImageShowsOnlyItsFilledPart) {
    Open(540, 960);
    GameObject* canvas = AddCanvas();
    for (float amount : {0.3f, 0.7f}) {
        SCOPED_TRACE(amount);
        // The amount also picks the row, which keeps the bars apart: 0.3 goes to the bottom, 0.7
        // to 400 reference pixels higher, at y 660..760.
        Image* bar = AddImage(canvas, {0, amount < 0.5f ? 0.0f : 400.0f}, {1000, 200}, "", {1, 0, 0, 1});
        bar->fillMethod = FillMethod::Horizontal;
        bar->fillAmount = amount;
    }
    Draw();
    // The bars span x 0..500; the first (y 860..960) is filled to x 150, the second to x 350.
    ExpectColor(At(140, 910), {255, 0, 0, 255}, 2, "inside the 30 % fill");
    // The fill ends at 0.3 * 500 = 150. Points 10 pixels to either side show that the bar is cut
    // there, neither drawn whole nor squeezed.
    ExpectColor(At(160, 910), kBlack, 2, "past the 30 % fill");
    ExpectColor(At(340, 710), {255, 0, 0, 255}, 2, "inside the 70 % fill");
    ExpectColor(At(360, 710), kBlack, 2, "past the 70 % fill");
}

// A camera and, before it, a 4 x 2 sprite of the test picture "halves" (red and blue halves).
SpriteRenderer* AddHalves(Engine& engine) {
    engine.resources().SetRootDirectory(MARLUNE_TESTS_DIR "/platform/render/fixtures");
    engine.world().CreateObject("camera")->AddComponent<Camera>();
    auto* sprite = engine.world().CreateObject("box")->AddComponent<SpriteRenderer>();
    sprite->sprite = "halves";
    sprite->SetSize({4, 2});
    return sprite;
}

// A picture file of this test process.
std::filesystem::path ShotFile(const char* name) {
    return std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".png");
}

TEST(Screenshot, WritesAPictureOfTheRequestedSize) {
    Engine engine;
    // Deliberately unlike the 120 x 200 picture, so that the checks below would notice a screen
    // size that was not put back.
    engine.input().SetScreenSize(540, 960);
    AddHalves(engine);

    const std::filesystem::path file = ShotFile("marlune-shot-");
    Status status = Screenshot(engine, file.string(), 120, 200);
    ASSERT_TRUE(status.Ok()) << status.error;
    EXPECT_EQ(engine.input().screenWidth(), 540); // the engine's screen is left as it was
    EXPECT_EQ(engine.input().screenHeight(), 960);

    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 120);
    EXPECT_EQ(png->h, 200);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(rgba, nullptr);
    // Counting distinct colours proves that the sprite was drawn without tying the test to
    // positions.
    std::set<Uint32> colors;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            colors.insert(static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    EXPECT_GE(colors.size(), 3u); // the background, red and blue
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    // An empty size and a folder that does not exist must both come back as errors.
    EXPECT_FALSE(Screenshot(engine, file.string(), 0, 10).Ok());
    EXPECT_FALSE(Screenshot(engine, "/nonexistent-dir/shot.png", 10, 10).Ok());
}

// One renderer serves every picture: a later picture shows the scene as it is then, and a
// picture of another size is laid out for that size.
TEST(Screenshot, ReusedRendererShowsTheCurrentFrame) {
    Engine engine;
    SpriteRenderer* sprite = AddHalves(engine);
    const std::filesystem::path file = ShotFile("marlune-shots-");
    // Loads the latest picture, reports its size through the arguments and returns one pixel. A
    // picture that cannot be loaded gives 0, written as Uint32{0} because both returns of the
    // lambda must have the same type.
    auto centre = [&file](int& width, int& height) {
        SDL_Surface* png = IMG_Load(file.string().c_str());
        EXPECT_NE(png, nullptr) << IMG_GetError();
        if (!png)
            return Uint32{0};
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        width = argb->w;
        height = argb->h;
        // Takes the pixel half way down and a quarter across: (30, 100) in a 120 x 200 picture.
        // The sprite spans x 20..100 there, so this lies in its left half, away from the seam
        // between the two colours.
        Uint32 pixel = static_cast<const Uint32*>(argb->pixels)[argb->h / 2 * argb->pitch / 4 + argb->w / 4];
        SDL_FreeSurface(argb);
        SDL_FreeSurface(png);
        return pixel;
    };

    Screenshots shots(engine);
    int width = 0, height = 0;
    ASSERT_TRUE(shots.Take(file.string(), 120, 200).Ok());
    const Uint32 drawn = centre(width, height);
    // An inactive object is not drawn, so the same spot must now show the background. A renderer
    // that kept its previous picture would return the old colour.
    sprite->gameObject().SetActive(false);
    ASSERT_TRUE(shots.Take(file.string(), 120, 200).Ok());
    const Uint32 hidden = centre(width, height);
    EXPECT_NE(drawn, hidden) << "the second picture shows the sprite gone";
    EXPECT_EQ(hidden, 0xFF000000u) << "only the clear colour is left";
    sprite->gameObject().SetActive(true);
    ASSERT_TRUE(shots.Take(file.string(), 60, 100).Ok());
    // At 60 x 100 the spot is (15, 50), the same place in the scene, so the colour must match the
    // first picture although every pixel position has changed.
    EXPECT_EQ(centre(width, height), drawn);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 100);
    std::filesystem::remove(file);
}

} // namespace
} // namespace platform
