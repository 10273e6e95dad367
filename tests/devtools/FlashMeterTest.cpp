#include "devtools/FlashMeter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using game::FlashMeter;

namespace {

// `seconds` of frames in which the first `cells` cells follow `level(frame)` and the rest stay
// at 0.3.
FlashMeter::Worst Play(int cells, float seconds, const std::function<float(int)>& level) {
    FlashMeter meter;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        FlashMeter::Frame frame;
        frame.fill(0.3f);
        for (int i = 0; i < cells; ++i)
            frame[i] = level(f);
        meter.Add(frame);
    }
    return meter.WorstWindow();
}

// Two levels swapped every `frames` frames.
std::function<float(int)> Square(float low, float high, int frames) {
    return [=](int f) { return (f / frames) % 2 ? high : low; };
}

// From low up to high and back down, `frames` frames each way, in even steps.
std::function<float(int)> Triangle(float low, float high, int frames) {
    return [=](int f) {
        int phase = f % (2 * frames);
        float t = phase < frames ? phase / float(frames) : (2 * frames - phase) / float(frames);
        return low + (high - low) * t;
    };
}

struct Case {
    std::string what;
    int cells;
    std::function<float(int)> level;
    int flashes;  // in the worst one-second window
    int reaching; // cells that reach that many flashes, at least one, in that window
};

TEST(FlashMeterTest, CountsFlashesOverAQuarterOfTheScreenInTheWorstSecond) {
    const int all = FlashMeter::kCells, quarter = FlashMeter::kQuarter;
    const Case cases[] = {
        {"the whole screen black and white at 5 Hz", all, Square(0, 1, 6), 5, all},
        {"the whole screen at 3 Hz", all, Square(0, 1, 10), 3, all},
        {"a quarter of the screen at 5 Hz", quarter, Square(0.05f, 0.6f, 6), 5, quarter},
        {"one cell less than a quarter at 5 Hz", quarter - 1, Square(0.05f, 0.6f, 6), 0, quarter - 1},
        {"bright light flickering above the dark limit", all, Square(0.82f, 1, 6), 0, 0},
        {"the darker state just below the dark limit", all, Square(0.79f, 0.95f, 6), 5, all},
        {"a change of 0.09", all, Square(0.3f, 0.39f, 6), 0, 0},
        {"a change of 0.11", all, Square(0.3f, 0.41f, 6), 5, all},
        {"slow swells of 0.4 over 15 frames each way", all, Triangle(0.1f, 0.5f, 15), 2, all},
        {"swells of 0.4 over 5 frames each way", all, Triangle(0.1f, 0.5f, 5), 6, all},
        {"a steady picture", all, [](int) { return 0.5f; }, 0, 0},
    };
    for (const Case& c : cases) {
        FlashMeter::Worst worst = Play(c.cells, 3, c.level);
        EXPECT_EQ(worst.flashes, c.flashes) << c.what;
        EXPECT_EQ(worst.cells, c.reaching) << c.what;
    }
}

TEST(FlashMeterTest, TheWorstWindowIsFoundWhereverTheFlashesFall) {
    // Two quiet seconds, then one second of a 4 Hz flicker over the whole screen, then quiet.
    FlashMeter::Worst worst =
        Play(FlashMeter::kCells, 5, [](int f) { return f >= 120 && f < 180 && (f / 8) % 2 ? 0.9f : 0.2f; });
    EXPECT_EQ(worst.flashes, 4);
    EXPECT_GT(worst.firstFrame, 60);
    EXPECT_LE(worst.firstFrame, 128);
}

TEST(FlashMeterTest, LuminanceOfSrgbColours) {
    struct Colour {
        std::uint8_t r, g, b;
        float luminance;
    };
    const Colour colours[] = {
        {0, 0, 0, 0},         {255, 255, 255, 1},       {255, 0, 0, 0.2126f},     {0, 255, 0, 0.7152f},
        {0, 0, 255, 0.0722f}, {128, 128, 128, 0.2159f}, {188, 188, 188, 0.5029f},
    };
    for (const Colour& c : colours)
        EXPECT_NEAR(FlashMeter::Luminance(c.r, c.g, c.b), c.luminance, 1e-3f)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(FlashMeterTest, CellsAreTheMeanLuminanceOfTheirPixels) {
    // A 64 x 32 picture, white in its top-left quarter and on every other column of the rest.
    FlashMeter::Frame cells = FlashMeter::Cells(
        64, 32, [](int x, int y) { return (x < 32 && y < 16) || x % 2 == 0 ? 1.0f : 0.0f; });
    for (int row = 0; row < FlashMeter::kGrid; ++row)
        for (int column = 0; column < FlashMeter::kGrid; ++column) {
            float expected = row < FlashMeter::kGrid / 2 && column < FlashMeter::kGrid / 2 ? 1 : 0.5f;
            EXPECT_FLOAT_EQ(cells[row * FlashMeter::kGrid + column], expected) << row << "," << column;
        }
}

} // namespace
