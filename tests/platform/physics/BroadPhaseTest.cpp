#include "platform/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

using namespace platform;

namespace {

using PairList = std::vector<std::pair<uint32_t, uint32_t>>;

PairList Sorted(const std::vector<BroadPhase::Pair>& pairs) {
    PairList out;
    for (const BroadPhase::Pair& p : pairs)
        out.push_back({std::min(p.a, p.b), std::max(p.a, p.b)});
    std::sort(out.begin(), out.end());
    return out;
}

PairList AllPairs(const std::vector<Bounds2D>& bounds) {
    PairList out;
    for (uint32_t i = 0; i < bounds.size(); ++i)
        for (uint32_t j = i + 1; j < bounds.size(); ++j)
            if (bounds[i].Overlaps(bounds[j]))
                out.push_back({i, j});
    return out;
}

TEST(BroadPhase, FindsExactlyThePairsEveryComparisonWouldFind) {
    struct Case {
        size_t count;
        float width, height; // boxes are placed in [0, width) x [0, height)
        float maxSize;       // and are up to this wide and high
    };
    const Case cases[] = {{0, 10, 10, 1},   {1, 10, 10, 1},    {60, 10, 10, 2},
                          {400, 40, 40, 3}, {300, 5, 5, 0.5f}, {300, 6, 200, 1}}; // the last: a run's strip
    std::mt19937 random(7);
    BroadPhase broadPhase; // reused across the cases, as the physics step does
    std::vector<BroadPhase::Pair> pairs;
    for (const Case& c : cases) {
        std::uniform_real_distribution<float> x(0, c.width), y(0, c.height), extent(0, c.maxSize);
        std::vector<Bounds2D> bounds;
        for (size_t i = 0; i < c.count; ++i) {
            Vec2 min{x(random), y(random)};
            bounds.push_back({min, min + Vec2{extent(random), extent(random)}});
        }
        broadPhase.Find(bounds, pairs);
        EXPECT_EQ(Sorted(pairs), AllPairs(bounds)) << c.count << " boxes";
        EXPECT_EQ(Sorted(pairs).size(), pairs.size()) << "each pair once";
    }
}

TEST(BroadPhase, TouchingEdgesAndEqualLowEdgesCount) {
    // Spread along y, then the same boxes turned a quarter so they spread along x.
    std::vector<Bounds2D> tall{{{0, 0}, {1, 1}}, {{1, 0}, {2, 1}}, {{0, 1}, {1, 2}}, {{0, 5}, {1, 6}}};
    std::vector<Bounds2D> wide;
    for (const Bounds2D& b : tall)
        wide.push_back({{b.min.y, b.min.x}, {b.max.y, b.max.x}});
    BroadPhase broadPhase;
    std::vector<BroadPhase::Pair> pairs;
    for (const auto* bounds : {&tall, &wide}) {
        broadPhase.Find(*bounds, pairs);
        EXPECT_EQ(Sorted(pairs), (PairList{{0, 1}, {0, 2}, {1, 2}}));
    }
}

} // namespace
