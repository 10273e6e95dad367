/*
 * Draws small SVG documents with known colours and compares pixels, sizes and error texts with
 * values worked out by hand. One fixture string goes through the straight-alpha, packed-word,
 * scaled and read-from-file routes, so a wrong channel order or row order in any of them shows up
 * at a known pixel. Pixel reads go through PixelAt, which indexes without a bounds check, so a
 * test must assert Ok before sampling. The last test instead walks the art directory under
 * MARLUNE_ASSETS_DIR and needs those files on disk.
 */
#include "platform/sdl/SvgRaster.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

// 40 x 20: the left half red at half opacity, the top-right quadrant opaque blue, the
// bottom-right quadrant empty.
const std::string kFixture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000" fill-opacity="0.5"/>
  <rect x="20" y="0" width="20" height="10" fill="#0000ff"/>
</svg>)";

// Channels run from 0 to 255; int holds both image bytes and values shifted out of a packed word.
struct Rgba {
    int r, g, b, a;
};

Rgba PixelAt(const SvgImage& image, int x, int y) {
    // Rows follow one another without padding, four values to a pixel. The caller must keep x and
    // y inside the image. At width 80, pixel (41, 20) starts at (20 * 80 + 41) * 4 = 6564.
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

void ExpectNear(Rgba actual, Rgba expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(SvgRaster, StraightAlphaRgbaTopRowFirst) {
    const SvgImage image = RasterizeSvg(kFixture, 80, 40);
    // Fatal on purpose: a failed image has no pixels, and the reads below would run past an empty
    // buffer.
    ASSERT_TRUE(image.Ok()) << image.error;
    ASSERT_EQ(image.width, 80);
    ASSERT_EQ(image.height, 40);
    ASSERT_EQ(image.rgba.size(), 80u * 40u * 4u);

    struct Case {
        int x, y;
        Rgba expected;
    };
    // The 40 x 20 fixture is drawn at twice its size, so its edges fall at x = 40 and y = 20 and
    // the samples sit close to them. Blue at (41, 0) with nothing at (41, 20) fixes the row order.
    // Red stays 255 beside alpha 128, where premultiplied output would give about 128 for both.
    const Case cases[] = {
        {0, 0, {255, 0, 0, 128}},  {39, 39, {255, 0, 0, 128}}, {20, 5, {255, 0, 0, 128}},
        {41, 0, {0, 0, 255, 255}}, {79, 19, {0, 0, 255, 255}}, {41, 20, {0, 0, 0, 0}},
        {79, 39, {0, 0, 0, 0}},    {60, 30, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pixel " + std::to_string(c.x) + "," + std::to_string(c.y));
        // Half opacity is 127.5 of 255, so one step either way is accepted.
        ExpectNear(PixelAt(image, c.x, c.y), c.expected, 1);
    }
}

TEST(SvgRaster, ArgbWordsHoldTheSamePictureAndTheBufferComesBackClean) {
    // A reused buffer first holds an opaque picture larger than the next: nothing of it may
    // show through the next one's empty quadrant.
    const std::string opaque = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
      <rect width="10" height="10" fill="#00ff00"/></svg>)";
    std::vector<std::uint32_t> words;
    std::string error;
    // The first picture needs 10000 words and the second 3200, so the second call has to shrink
    // the buffer as well as replace what it held.
    ASSERT_TRUE(RasterizeSvgArgb(opaque, 100, 100, words, error)) << error;
    ASSERT_TRUE(RasterizeSvgArgb(kFixture, 80, 40, words, error)) << error;
    ASSERT_EQ(words.size(), 80u * 40u);
    const SvgImage image = RasterizeSvg(kFixture, 80, 40);
    ASSERT_TRUE(image.Ok()) << image.error;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t w = words[static_cast<std::size_t>(y) * 80 + x];
            const Rgba p = PixelAt(image, x, y);
            // Alpha is the top byte, then red, green and blue: 0x80FF0000 unpacks to 255, 0, 0,
            // 128. The shift binds tighter than the mask, and alpha needs no mask because only
            // eight bits are left after shifting by 24.
            const Rgba fromWord{int(w >> 16 & 0xFF), int(w >> 8 & 0xFF), int(w & 0xFF), int(w >> 24)};
            // No tolerance here: both routes must agree exactly. The assertion is fatal so that a
            // systematic difference reports one pixel, not thousands.
            ASSERT_TRUE(fromWord.r == p.r && fromWord.g == p.g && fromWord.b == p.b && fromWord.a == p.a)
                << "pixel " << x << "," << y;
        }
    // Word 2460 also lay inside the larger green picture, so a leftover from it would show here.
    EXPECT_EQ(words[30 * 80 + 60], 0u) << "the empty quadrant is empty";
    // This overload reports failure through its return value and the error string, not through an
    // image.
    EXPECT_FALSE(RasterizeSvgArgb(kFixture, 0, 10, words, error));
    EXPECT_NE(error.find("raster size"), std::string::npos) << error;
}

TEST(SvgRaster, UnpremultipliesMixedChannelsWithRounding) {
    // The fill is 51, 102, 204 and alpha is 0.25 * 255, about 64. Red premultiplies to 12.8:
    // rounded to 13 it comes back as 52, while cutting off at both steps gives 12 and then 47,
    // which the tolerance of 3 rejects.
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
      <rect width="4" height="4" fill="#3366cc" fill-opacity="0.25"/></svg>)";
    const SvgImage image = RasterizeSvg(svg, 4, 4);
    ASSERT_TRUE(image.Ok()) << image.error;
    // At alpha 64 the premultiplied channels keep about 6 bits, so the colour comes back within
    // a couple of steps, never darkened towards black.
    ExpectNear(PixelAt(image, 2, 2), {0x33, 0x66, 0xcc, 64}, 3);
}

TEST(SvgRaster, NaturalSizeFromSizeAttributesOrViewBox) {
    const SvgSize fromAttributes = SvgNaturalSize(kFixture);
    ASSERT_TRUE(fromAttributes.Ok()) << fromAttributes.error;
    EXPECT_DOUBLE_EQ(fromAttributes.width, 40);
    EXPECT_DOUBLE_EQ(fromAttributes.height, 20);

    // Without width and height the size comes from the last two viewBox numbers. The 9 x 9
    // rectangle shows that the drawn content does not decide it.
    const SvgSize fromViewBox = SvgNaturalSize(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 768 3072"><rect width="9" height="9"/></svg>)");
    ASSERT_TRUE(fromViewBox.Ok()) << fromViewBox.error;
    EXPECT_DOUBLE_EQ(fromViewBox.width, 768);
    EXPECT_DOUBLE_EQ(fromViewBox.height, 3072);
}

TEST(SvgRaster, ScaleMultipliesTheNaturalSize) {
    const SvgImage half = RasterizeSvgAtScale(kFixture, 0.5);
    ASSERT_TRUE(half.Ok()) << half.error;
    EXPECT_EQ(half.width, 20);
    EXPECT_EQ(half.height, 10);
    // The centre of this pixel lies at (31, 5) in the fixture's own units, well inside the blue
    // rectangle.
    ExpectNear(PixelAt(half, 15, 2), {0, 0, 255, 255}, 1);
}

TEST(SvgRaster, ReadsAFileGivenByPath) {
    // The process id keeps test programs running at the same time from sharing one file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("svg_raster_test_" + std::to_string(::getpid()) + ".svg");
    {
        // The inner block closes the stream, which flushes the text to disk before the rasteriser
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out << kFixture;
    }
    // The same string parameter takes either SVG text or a path.
    const SvgImage image = RasterizeSvg(path.string(), 40, 20);
    // Removed before the assertion, because a fatal failure leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(image.Ok()) << image.error;
    ExpectNear(PixelAt(image, 30, 2), {0, 0, 255, 255}, 1);
}

TEST(SvgRaster, BadInputGivesAnErrorNotACrash) {
    struct Case {
        const char* name;
        std::string svg;
        int width, height;
    };
    // The last three cases pair a valid document with a bad size, so the size alone must cause the
    // failure.
    const Case cases[] = {
        {"malformed xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", 10,
         10},
        {"not svg", "<html><body>hello</body></html>", 10, 10},
        {"empty", "", 10, 10},
        {"missing file", "/nonexistent/dir/picture.svg", 10, 10},
        {"a directory", "/", 10, 10},
        {"zero natural size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="10"/>)", 10, 10},
        {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
         10, 10},
        {"zero raster width", kFixture, 0, 10},
        {"negative raster height", kFixture, 10, -3},
        {"oversized raster", kFixture, kSvgMaxSide + 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgImage image = RasterizeSvg(c.svg, c.width, c.height);
        // These checks are not fatal, so one bad case does not hide the next. A failed image
        // carries a message and no pixels.
        EXPECT_FALSE(image.Ok());
        EXPECT_FALSE(image.error.empty());
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(image.width, 0);
    }
    // A scale must be above zero, even for a document that is otherwise valid.
    EXPECT_FALSE(RasterizeSvgAtScale(kFixture, 0).Ok());
    EXPECT_FALSE(RasterizeSvgAtScale(kFixture, -1).Ok());
    EXPECT_FALSE(SvgNaturalSize("<svg").Ok());
}

// Every picture of the game parses and draws something at its natural size.
TEST(SvgRaster, EveryArtFileRasterisesAtItsNaturalSize) {
    const std::filesystem::path artDir = std::filesystem::path(MARLUNE_ASSETS_DIR) / "art";
    // Checked first because the directory iterator throws when the directory is missing.
    ASSERT_TRUE(std::filesystem::is_directory(artDir)) << artDir;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(artDir)) {
        // The comparison is case-sensitive, so a file ending in .SVG would not be looked at.
        if (entry.path().extension() == ".svg") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(files.begin(), files.end());
    // With no files the loop below would pass without having checked a picture.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.lexically_relative(artDir).string());
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Text is drawn by the game; pictures stand alone and stay plain vector shapes.
        for (const char* banned : {"<text", "<image", "<filter", "<foreignObject", "<script", "href=\"http",
                                   "href=\"file", "url(http", "@import"}) {
            // A plain search of the bytes, so a banned piece counts even inside an XML comment,
            // and "<text" also catches "<textPath".
            EXPECT_EQ(bytes.find(banned), std::string::npos) << "uses " << banned;
        }
        const SvgSize size = SvgNaturalSize(bytes);
        // Fatal, so the first picture that cannot be measured ends the whole test and later files
        // go unchecked.
        ASSERT_TRUE(size.Ok()) << size.error;
        const SvgImage image = RasterizeSvgAtScale(bytes, 1.0);
        ASSERT_TRUE(image.Ok()) << image.error;
        // Rounds to the nearest pixel with halves away from zero, so a natural width of 10.5 must
        // give 11.
        EXPECT_EQ(image.width, static_cast<int>(std::round(size.width)));
        EXPECT_EQ(image.height, static_cast<int>(std::round(size.height)));
        bool anyVisible = false;
        // Starts at the first pixel's alpha and steps by whole pixels, stopping at the first one
        // that is not fully transparent.
        for (std::size_t i = 3; i < image.rgba.size() && !anyVisible; i += 4) {
            anyVisible = image.rgba[i] != 0;
        }
        EXPECT_TRUE(anyVisible);
    }
}

} // namespace
} // namespace platform
