/*
 * Detects brightness swings in each screen cell and counts how many fall inside a second. Add
 * passes each frame's cells to Step, which stores the frame numbers of transitions; WorstWindow
 * only reads those lists, so asking for it does not disturb the measurement.
 */
#include "devtools/FlashMeter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {

float FlashMeter::Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto linear = [](std::uint8_t channel) {
        float c = static_cast<float>(channel) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

void FlashMeter::Add(const Frame& frame) {
    for (int i = 0; i < kCells; ++i)
        Step(cells[i], frame[i]);
    // Raised last, so Step sees one number for the whole frame and 0 for the first.
    ++frameCount;
}

void FlashMeter::Step(Cell& cell, float v) {
    if (frameCount == 0) {
        cell.extreme = cell.highest = v;
        return;
    }
    auto transition = [&](int direction) {
        cell.direction = direction;
        cell.extreme = v;
        cell.transitions.push_back(frameCount);
    };
    // With no direction yet, both the lowest and highest values are tracked, so the first swing
    // can go either way.
    if (cell.direction == 0) {
        if (v - cell.extreme >= kStep && cell.extreme < kDarkLimit)
            transition(+1);
        else if (cell.highest - v >= kStep && v < kDarkLimit)
            transition(-1);
        else {
            cell.extreme = std::min(cell.extreme, v);
            cell.highest = std::max(cell.highest, v);
        }
    } else if (cell.direction > 0) {
        // After a peak of 0.95, a fall to 0.82 is not dark enough; the peak stays, so a later 0.75
        // still counts.
        if (cell.extreme - v >= kStep && v < kDarkLimit)
            transition(-1);
        else
            cell.extreme = std::max(cell.extreme, v);
    } else {
        if (v - cell.extreme >= kStep && cell.extreme < kDarkLimit)
            transition(+1);
        else
            cell.extreme = std::min(cell.extreme, v);
    }
}

FlashMeter::Worst FlashMeter::WorstWindow() const {
    Worst worst;
    const int lastStart = std::max(0, frameCount - kWindow);
    std::array<int, kCells> flashes{};
    for (int start = 0; start <= lastStart; ++start) {
        for (int i = 0; i < kCells; ++i) {
            const std::vector<int>& t = cells[i].transitions;
            // Transitions are stored in ascending order, so binary search finds those from start
            // up to, but not including, start + kWindow.
            auto from = std::lower_bound(t.begin(), t.end(), start);
            auto to = std::lower_bound(from, t.end(), start + kWindow);
            // Directions alternate, so each two transitions make a pair: five give two flashes.
            flashes[i] = static_cast<int>(to - from) / 2;
        }
        std::array<int, kCells> sorted = flashes;
        // Puts the 64th highest count at index 63, so at least 64 of the 256 cells reach it.
        std::nth_element(sorted.begin(), sorted.begin() + (kQuarter - 1), sorted.end(), std::greater<int>());
        // The flashes a quarter of the screen reaches, and how many cells reach that many (at
        // least one): the worst window has the most flashes, then the most cells flashing.
        const int reached = sorted[kQuarter - 1];
        const int least = std::max(reached, 1);
        const int many = static_cast<int>(
            std::count_if(flashes.begin(), flashes.end(), [least](int n) { return n >= least; }));
        if (start == 0 || reached > worst.flashes || (reached == worst.flashes && many > worst.cells)) {
            worst.flashes = reached;
            worst.firstFrame = start;
            worst.cells = many;
        }
    }
    return worst;
}

} // namespace game
