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

// Low edge first, ties broken by index: one total order, so the pairs come out in the same
// order on every run, however the edges were ordered before.
template <class Edge> bool Before(const Edge& l, const Edge& r) {
    return l.low < r.low || (l.low == r.low && l.index < r.index);
}

template <bool onY, bool filtered>
void Sweep(const std::vector<Bounds2D>& bounds, const std::vector<uint8_t>* reports,
           std::vector<BroadPhase::Pair>& pairs, const auto& sorted) {
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Bounds2D& a = bounds[sorted[i].index];
        const bool aReports = !filtered || (*reports)[sorted[i].index];
        float high = onY ? a.max.y : a.max.x;
        for (size_t j = i + 1; j < sorted.size() && sorted[j].low <= high; ++j) {
            if (filtered && !aReports && !(*reports)[sorted[j].index])
                continue;
            const Bounds2D& b = bounds[sorted[j].index];
            bool across =
                onY ? a.min.x <= b.max.x && b.min.x <= a.max.x : a.min.y <= b.max.y && b.min.y <= a.max.y;
            if (across)
                pairs.push_back({sorted[i].index, sorted[j].index});
        }
    }
}

} // namespace

void BroadPhase::Order(const std::vector<Bounds2D>& bounds, bool onY) {
    const uint32_t n = static_cast<uint32_t>(bounds.size());
    if (onY != onY_) {
        sorted_.clear(); // last order was along the other axis
        onY_ = onY;
    }
    // Last call's order without the indices gone, the new ones at the back, at today's edges.
    present_.assign(n, 0);
    size_t kept = 0;
    for (const Edge& e : sorted_)
        if (e.index < n) {
            present_[e.index] = 1;
            sorted_[kept++] = e;
        }
    sorted_.resize(kept);
    for (uint32_t i = 0; i < n; ++i)
        if (!present_[i])
            sorted_.push_back({0, i});
    for (Edge& e : sorted_)
        e.low = onY ? bounds[e.index].min.y : bounds[e.index].min.x;

    // Insertion sort within a budget of moves; past it the order has come apart and a full
    // sort is cheaper.
    uint64_t budget = 8 * uint64_t{n} + 64;
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Edge e = sorted_[i];
        size_t j = i;
        while (j > 0 && Before(e, sorted_[j - 1]) && budget > 0) {
            sorted_[j] = sorted_[j - 1];
            --j;
            --budget;
        }
        sorted_[j] = e;
        moves_ += i - j;
        if (budget == 0) {
            std::sort(sorted_.begin(), sorted_.end(), Before<Edge>);
            ++fullSorts_;
            return;
        }
    }
}

void BroadPhase::Find(const std::vector<Bounds2D>& bounds, std::vector<Pair>& pairs) {
    pairs.clear();
    bool onY = SpreadMostOnY(bounds);
    Order(bounds, onY);
    if (onY)
        Sweep<true, false>(bounds, nullptr, pairs, sorted_);
    else
        Sweep<false, false>(bounds, nullptr, pairs, sorted_);
}

void BroadPhase::Find(const std::vector<Bounds2D>& bounds, const std::vector<uint8_t>& reports,
                      std::vector<Pair>& pairs) {
    pairs.clear();
    bool onY = SpreadMostOnY(bounds);
    Order(bounds, onY);
    if (onY)
        Sweep<true, true>(bounds, &reports, pairs, sorted_);
    else
        Sweep<false, true>(bounds, &reports, pairs, sorted_);
}

} // namespace platform
