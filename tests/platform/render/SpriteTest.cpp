/*
 * Checks that SVG text is read into a Sprite with a natural size and slice borders, that unusable
 * text is refused with a message, and that the engine's resources load such sprites by name. The
 * first two tests feed strings straight to ParseSprite; the last goes through a real fixture
 * folder.
 */
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/system/Result.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct SizeCase {
    const char* svg;
    Vec2 size;
    SliceBorders borders;
};

TEST(Sprite, ReadsNaturalSizeAndBorders) {
    // Plain or px lengths win over the viewBox; percentages or absent lengths fall back to its
    // size. Expected borders are listed left, bottom, right, top, so the CSS-ordered "1 2 3 4"
    // becomes {4, 3, 2, 1}, and "1 2 3" reuses the right value 2 for the left.
    const SizeCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 30 20"/>)",
         {300, 200},
         {}},
        {R"(<svg width="240px" height='96px'>)", {240, 96}, {}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 50 40">)", {50, 40}, {}},
        {R"(<svg viewBox="0,0,12.5,8">)", {12.5f, 8}, {}},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- note -->\n<!DOCTYPE svg>\n<svg width=\"10\" "
         "height=\"10\">",
         {10, 10},
         {}},
        {R"(<svg width="300" height="300" data-slice="64">)", {300, 300}, {64, 64, 64, 64}},
        // CSS order: top, right, bottom, left, with its shorthands.
        {R"(<svg width="300" height="300" data-slice="10 20">)", {300, 300}, {20, 10, 20, 10}},
        {R"(<svg width="300" height="300" data-slice="1 2 3">)", {300, 300}, {2, 3, 2, 1}},
        {R"(<svg width="300" height="300" data-slice="1 2 3 4">)", {300, 300}, {4, 3, 2, 1}},
    };
    for (const SizeCase& c : cases) {
        Result<Sprite> s = ParseSprite(c.svg);
        ASSERT_TRUE(s.Ok()) << c.svg << ": " << s.error;
        EXPECT_EQ(s.value.size, c.size) << c.svg;
        EXPECT_EQ(s.value.borders, c.borders) << c.svg;
        EXPECT_EQ(s.value.sliced(), c.borders.any()) << c.svg;
        // The text is kept unchanged, byte order mark and prolog included.
        EXPECT_EQ(s.value.svg, c.svg);
    }
}

TEST(Sprite, RefusesWhatIsNotAUsablePicture) {
    // In the last case borders of 5 on both sides use up all 10 pixels, so nothing is left to
    // stretch.
    const char* cases[] = {
        "",
        "art/coin.svg", // a path is not a document
        "<html></html>",
        "<svgx width=\"1\" height=\"1\">",
        "<!-- never closed",
        R"(<svg width="10" height="10")",
        R"(<svg width=10 height="10">)",
        R"(<svg>)",
        R"(<svg width="0" height="10">)",
        R"(<svg width="10" height="10" data-slice="a">)",
        R"(<svg width="10" height="10" data-slice="1 2 3 4 5">)",
        R"(<svg width="10" height="10" data-slice="-1">)",
        R"(<svg width="10" height="10" data-slice="5">)", // no middle left
    };
    for (const char* svg : cases) {
        Result<Sprite> s = ParseSprite(svg);
        EXPECT_FALSE(s.Ok()) << svg;
        EXPECT_FALSE(s.error.empty()) << svg;
    }
}

TEST(Sprite, TheEngineLoadsThemByNameFromTheArtFolder) {
    TestEngine engine;
    engine.resources().SetRootDirectory(MARLUNE_TESTS_DIR "/platform/render/fixtures");
    std::string error;
    AssetRef<Sprite> frame = engine.resources().Load<Sprite>("frame", error);
    ASSERT_TRUE(frame) << error;
    EXPECT_EQ(frame->path, "frame");
    EXPECT_EQ(frame->size, (Vec2{60, 60}));
    EXPECT_EQ(frame->borders, (SliceBorders{20, 20, 20, 20}));
    EXPECT_FALSE(engine.resources().Load<Sprite>("missing", error));
    // The message gives the file the name was turned into: "missing" becomes art/missing.svg.
    EXPECT_NE(error.find("art/missing.svg"), std::string::npos) << error;
}

} // namespace
} // namespace platform
