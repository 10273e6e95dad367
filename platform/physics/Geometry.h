#pragma once
// 2D geometry in world space for shapes, sprites and the camera's view: the world map of a
// transform, axis-aligned bounds, oriented boxes and circles, and exact overlap tests.
// World units throughout; touching edges count as overlapping.

#include "platform/object/Affine2D.h"
#include "platform/object/Vector.h"

#include <cmath>

namespace platform {

struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // False when an edge is infinite or NaN (or the sum of the edges overflows).
    bool IsFinite() const { return std::isfinite(min.x + min.y + max.x + max.y); }
};

// A box in the world: a centre and the two half-edge vectors. A rectangle under rotation and
// scale; a parallelogram under a rotated child of a non-uniformly scaled parent. The tests
// below are exact for both.
struct OrientedBox {
    Vec2 center;
    Vec2 halfX; // from the centre to the middle of the right edge
    Vec2 halfY; // from the centre to the middle of the top edge
    Bounds2D bounds() const {
        Vec2 extent{std::abs(halfX.x) + std::abs(halfY.x), std::abs(halfX.y) + std::abs(halfY.y)};
        return {center - extent, center + extent};
    }
};

// The box of `size` centred at `localCenter` in a local space, mapped to the world by `m`.
inline OrientedBox MapBox(const Affine2D& m, Vec2 localCenter, Vec2 size) {
    return {m.Apply(localCenter), m.col0 * (size.x * 0.5f), m.col1 * (size.y * 0.5f)};
}

struct Circle {
    Vec2 center;
    float radius = 0;
    Bounds2D bounds() const {
        return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    }
};

// Exact overlap tests (separating axes for boxes).
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const OrientedBox& box, const Circle& circle);
bool Overlaps(const Circle& a, const Circle& b);

// A trigger shape in the world as the physics step tests it.
struct WorldShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    OrientedBox box; // when kind is Box
    Circle circle;   // when kind is Circle
    Bounds2D bounds() const { return kind == Kind::Box ? box.bounds() : circle.bounds(); }
};

bool Overlaps(const WorldShape& a, const WorldShape& b);

} // namespace platform
