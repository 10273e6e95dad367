/*
 * Finds overlapping bounds in one pass over a sorted list. Find picks the axis with the wider
 * spread of centres and sorts the low edges on it into sorted_; Sweep then walks that order and
 * tests the other axis. Pairs hold indices into the caller's bounds, so they mean nothing once
 * that vector is reordered.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace platform {
namespace {

// True when the centres spread more along y than along x (by variance).
bool SpreadMostOnY(const std::vector<Bounds2D>& bounds) {
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    for (const Bounds2D& b : bounds) {
        double x = (double(b.min.x) + b.max.x) * 0.5, y = (double(b.min.y) + b.max.y) * 0.5;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
    }
    double n = bounds.empty() ? 1 : double(bounds.size());
    // Each side is n times the variance, which is enough to compare: centres 0, 10, 20 give 500 -
    // 900 / 3 = 200. A tie picks x.
    return syy - sy * sy / n > sxx - sx * sx / n;
}

template <bool onY>
void Sweep(const std::vector<Bounds2D>& bounds, std::vector<BroadPhase::Pair>& pairs, const auto& sorted) {
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Bounds2D& a = bounds[sorted[i].index];
        float high = onY ? a.max.y : a.max.x;
        // Low edges ascend, so the first one past high ends the search for this box; <= keeps
        // touching boxes.
        for (size_t j = i + 1; j < sorted.size() && sorted[j].low <= high; ++j) {
            const Bounds2D& b = bounds[sorted[j].index];
            bool across =
                onY ? a.min.x <= b.max.x && b.min.x <= a.max.x : a.min.y <= b.max.y && b.min.y <= a.max.y;
            if (across)
                pairs.push_back({sorted[i].index, sorted[j].index});
        }
    }
}

} // namespace

void BroadPhase::Find(const std::vector<Bounds2D>& bounds, std::vector<Pair>& pairs) {
    pairs.clear();
    sorted_.clear();
    bool onY = SpreadMostOnY(bounds);
    for (uint32_t i = 0; i < bounds.size(); ++i)
        sorted_.push_back({onY ? bounds[i].min.y : bounds[i].min.x, i});
    // Ties broken by index, so the pairs come out in the same order on every run.
    std::sort(sorted_.begin(), sorted_.end(), [](const Edge& l, const Edge& r) {
        return l.low < r.low || (l.low == r.low && l.index < r.index);
    });
    if (onY)
        Sweep<true>(bounds, pairs, sorted_);
    else
        Sweep<false>(bounds, pairs, sorted_);
}

} // namespace platform
