#pragma once
// FlashMeter: counts general flashes in a sequence of frames at 60 frames a second, from the
// relative luminance of their pixels, to hold every moment of the game to the safe limit of
// three flashes in any one second.
//
// Luminance: a pixel's relative luminance is 0.2126 R + 0.7152 G + 0.0722 B of its linearised
// sRGB channels (0 black, 1 white). Area: the screen is a grid of kGrid x kGrid equal cells, and
// each frame gives every cell the mean luminance of its pixels. A cell makes a transition when
// its luminance has moved by kStep (0.1) or more away from the extreme it reached since its last
// transition, the other way, with the darker of the two below kDarkLimit (0.8); a flash is a
// pair of opposing transitions. A one-second window (60 frames) counts, for each cell, the
// flashes its transitions in the window make; the window's figure is the count that cells
// covering a quarter of the screen or more all reach. Counting each cell on its own is stricter
// than asking that they flash together.

#include <array>
#include <cstdint>
#include <vector>

namespace game {

class FlashMeter {
public:
    static constexpr int kGrid = 16;             // cells across and down the screen
    static constexpr int kCells = kGrid * kGrid; // cells of a frame
    static constexpr int kWindow = 60;           // frames of one second
    static constexpr float kStep = 0.1f;         // a transition's least change of luminance
    static constexpr float kDarkLimit = 0.8f;    // the darker state of a transition lies below this
    static constexpr int kQuarter = kCells / 4;  // cells that make a quarter of the screen
    static constexpr int kSafeFlashes = 3;       // at most this many flashes in any second

    using Frame = std::array<float, kCells>; // mean luminance of each cell, row by row from the top

    // The relative luminance of an 8-bit sRGB colour.
    static float Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // A width x height picture's cells, from `pixel(x, y)` giving a pixel's luminance.
    template <class PixelLuminance> static Frame Cells(int width, int height, PixelLuminance pixel);

    // Adds the next frame.
    void Add(const Frame& frame);

    // The worst one-second window so far: the most flashes over a quarter of the screen, and of
    // those windows the one where the most cells reach that many flashes (at least one).
    struct Worst {
        int flashes = 0;    // flashes over a quarter of the screen or more
        int firstFrame = 0; // the window's first frame
        int cells = 0;      // cells that reach that many flashes (at least one) in it, of kCells
    };
    Worst WorstWindow() const;
    int frames() const { return frameCount; }

private:
    struct Cell {
        int direction = 0; // of the last transition: +1 brighter, -1 darker, 0 none yet
        float extreme = 0; // the farthest the luminance went that way since; before any: the lowest
        float highest = 0; // before any transition: the highest
        std::vector<int> transitions; // frames at which its transitions happened
    };
    void Step(Cell& cell, float luminance);

    std::array<Cell, kCells> cells{};
    int frameCount = 0;
};

template <class PixelLuminance>
FlashMeter::Frame FlashMeter::Cells(int width, int height, PixelLuminance pixel) {
    Frame sums{};
    std::array<int, kCells> counts{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int cell = (y * kGrid / height) * kGrid + x * kGrid / width;
            sums[cell] += pixel(x, y);
            ++counts[cell];
        }
    for (int i = 0; i < kCells; ++i)
        sums[i] = counts[i] ? sums[i] / static_cast<float>(counts[i]) : 0;
    return sums;
}

} // namespace game
