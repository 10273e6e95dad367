/*
 * Checks how a box is turned into textured pieces: partial fills, nine-slice frames, and a picture
 * fitted into a box of another shape. The fill tests run tables of cases through FillPieces and
 * read the corners back from the Pieces it filled. FanArea and ExpectUvFollowsPlace are their
 * shared measures: one gives the covered area, the other ties picture coordinates to corner
 * places. All boxes have y growing downwards.
 */
#include "platform/render/SpriteGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Area of a fan of triangles from the first corner.
float FanArea(const Piece& p) {
    // Corners (50,50), (50,0), (100,0), (100,50) give 1250 + 1250 = 2500. Fewer than three corners
    // give 0.
    float area = 0;
    for (int i = 1; i + 1 < p.count; ++i) {
        Vec2 a = p.points[i].at - p.points[0].at, b = p.points[i + 1].at - p.points[0].at;
        // Half the cross product is the triangle's area; the absolute value makes the winding
        // direction irrelevant.
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

// Each corner shows the picture point of its place in the box (the picture is not cut apart).
void ExpectUvFollowsPlace(const Piece& p, const Box& box) {
    // Divides by the box's size, so both sides must be non-zero. At x = 35 in a box from 10 and
    // 100 wide, u must be 0.25.
    for (int i = 0; i < p.count; ++i) {
        EXPECT_NEAR(p.points[i].uv.x, (p.points[i].at.x - box.min.x) / box.size.x, 1e-5f);
        EXPECT_NEAR(p.points[i].uv.y, (p.points[i].at.y - box.min.y) / box.size.y, 1e-5f);
    }
}

TEST(SpriteGeometry, LinearFillsCutFromTheirStartingEdge) {
    const Box box{{10, 20}, {100, 50}};
    struct Case {
        FillMethod method;
        float amount;
        Vec2 min, max; // of the piece, box pixels
    };
    // A quarter of the width ends at 10 + 0.25 * 100 = 35; a quarter of the height, taken from the
    // bottom, starts at 70 - 0.25 * 50 = 57.5.
    const Case cases[] = {
        {FillMethod::None, 0.3f, {10, 20}, {110, 70}},         // none shows it whole
        {FillMethod::Horizontal, 0.25f, {10, 20}, {35, 70}},   // from the left edge
        {FillMethod::Vertical, 0.25f, {10, 57.5f}, {110, 70}}, // from the bottom edge (y down)
        {FillMethod::Horizontal, 1, {10, 20}, {110, 70}},
    };
    for (const Case& c : cases) {
        Pieces pieces;
        FillPieces(box, c.method, c.amount, pieces);
        ASSERT_EQ(pieces.count, 1);
        const Piece& p = pieces.items[0];
        ASSERT_EQ(p.count, 4);
        // Corners 0 and 2 are opposite ones, the smallest and the largest, so together they pin
        // down the whole rectangle.
        EXPECT_EQ(p.points[0].at, c.min);
        EXPECT_EQ(p.points[2].at, c.max);
        ExpectUvFollowsPlace(p, box);
    }
    // An empty fill yields no piece at all, not a piece of zero height.
    Pieces none;
    FillPieces(box, FillMethod::Vertical, 0, none);
    EXPECT_EQ(none.count, 0);
}

TEST(SpriteGeometry, RadialFillSweepsClockwiseFromTwelve) {
    const Box box{{0, 0}, {100, 100}};
    struct Case {
        float amount;
        float area; // share of the box
    };
    // At multiples of 45 degrees the share equals the amount. At 22.5 degrees the edge meets the
    // top side 50 * tan(22.5) from its middle, so the triangle is 1250 * tan(22.5), about 518 of
    // 10000 pixels. The last case is the whole box less that same triangle.
    const Case cases[] = {
        {0.0625f, 0.125f * std::tan(3.14159265f / 8)}, // 22.5 degrees: a thin triangle
        {0.125f, 0.125f},
        {0.25f, 0.25f},
        {0.375f, 0.375f},
        {0.5f, 0.5f},
        {0.875f, 0.875f},
        {0.9375f, 1 - 0.125f * std::tan(3.14159265f / 8)},
    };
    for (const Case& c : cases) {
        Pieces pieces;
        FillPieces(box, FillMethod::Radial360, c.amount, pieces);
        ASSERT_EQ(pieces.count, 1);
        const Piece& p = pieces.items[0];
        EXPECT_EQ(p.points[0].at, (Vec2{50, 50})); // the fan turns about the centre
        EXPECT_EQ(p.points[1].at, (Vec2{50, 0}));  // from twelve o'clock
        EXPECT_NEAR(FanArea(p), c.area * 10000, 1) << c.amount;
        ExpectUvFollowsPlace(p, box);
    }
    // A quarter covers the top-right quarter only: clockwise.
    Pieces quarter;
    FillPieces(box, FillMethod::Radial360, 0.25f, quarter);
    const Piece& p = quarter.items[0];
    EXPECT_EQ(p.points[p.count - 1].at, (Vec2{100, 50}));
}

TEST(SpriteGeometry, NineSliceKeepsCornersAndStretchesTheMiddle) {
    const Box box{{0, 0}, {200, 100}};
    Pieces pieces;
    // Borders of 20 pixels show a quarter of the picture each, so the middle spans 20 to 180
    // across, 20 to 80 down, and 0.25 to 0.75 of the picture. Pieces run row by row from the top
    // left.
    SlicedPieces(box, {20, 20, 20, 20}, {0.25f, 0.25f, 0.25f, 0.25f}, pieces);
    ASSERT_EQ(pieces.count, 9);
    const Piece& corner = pieces.items[0]; // top-left
    EXPECT_EQ(corner.points[0].at, (Vec2{0, 0}));
    EXPECT_EQ(corner.points[2].at, (Vec2{20, 20}));
    EXPECT_EQ(corner.points[2].uv, (Vec2{0.25f, 0.25f}));
    const Piece& middle = pieces.items[4];
    EXPECT_EQ(middle.points[0].at, (Vec2{20, 20}));
    EXPECT_EQ(middle.points[2].at, (Vec2{180, 80}));
    EXPECT_EQ(middle.points[0].uv, (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(middle.points[2].uv, (Vec2{0.75f, 0.75f}));
    const Piece& last = pieces.items[8]; // bottom-right
    EXPECT_EQ(last.points[0].at, (Vec2{180, 80}));
    EXPECT_EQ(last.points[2].uv, (Vec2{1, 1}));
}

TEST(SpriteGeometry, NineSliceShrinksBordersThatWouldOverlap) {
    Pieces pieces;
    // Side borders of 20 and 40 need 60 pixels but have 30, so both are halved to 10 and 20. The
    // heights still fit, which leaves two columns by three rows.
    SlicedPieces({{0, 0}, {30, 100}}, {20, 10, 40, 10}, {0.2f, 0.1f, 0.4f, 0.1f}, pieces);
    ASSERT_EQ(pieces.count, 6);                          // no middle column
    EXPECT_FLOAT_EQ(pieces.items[0].points[1].at.x, 10); // 20 : 40 kept over 30 pixels
    EXPECT_FLOAT_EQ(pieces.items[1].points[0].at.x, 10);
    EXPECT_FLOAT_EQ(pieces.items[1].points[1].at.x, 30);
}

TEST(SpriteGeometry, FitAspectCentresThePicture) {
    // The square grows to the box height of 100, and the spare width is split: (200 - 100) / 2 =
    // 50.
    Box wide = FitAspect({{0, 0}, {200, 100}}, {50, 50});
    EXPECT_EQ(wide.min, (Vec2{50, 0}));
    EXPECT_EQ(wide.size, (Vec2{100, 100}));
    // Here width is the limit: 200 by 100 is halved to 100 by 50, and the top moves to 10 + 25 =
    // 35.
    Box tall = FitAspect({{10, 10}, {100, 100}}, {200, 100});
    EXPECT_EQ(tall.min, (Vec2{10, 35}));
    EXPECT_EQ(tall.size, (Vec2{100, 50}));
}

} // namespace
} // namespace platform
