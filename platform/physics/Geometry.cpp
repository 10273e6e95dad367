#include "platform/physics/Geometry.h"

#include "platform/object/Transform.h"

#include <cmath>

namespace platform {
namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

// Half the length of the box's shadow on `axis` (scaled by the axis length).
float ProjectedRadius(const OrientedBox& b, Vec2 axis) {
    return std::abs(Dot(b.halfX, axis)) + std::abs(Dot(b.halfY, axis));
}

bool SeparatedOn(Vec2 axis, const OrientedBox& a, const OrientedBox& b) {
    return std::abs(Dot(b.center - a.center, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

bool SeparatedOn(Vec2 axis, const OrientedBox& box, const Circle& c) {
    return std::abs(Dot(c.center - box.center, axis)) > ProjectedRadius(box, axis) + c.radius * axis.Length();
}

} // namespace

// Two convex polygons are apart exactly when one of their edge normals separates them.
bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    return !SeparatedOn(Perp(a.halfX), a, b) && !SeparatedOn(Perp(a.halfY), a, b) &&
           !SeparatedOn(Perp(b.halfX), a, b) && !SeparatedOn(Perp(b.halfY), a, b);
}

// For a polygon and a circle the candidate axes are the polygon's edge normals and the line
// from the circle's centre to the polygon's nearest corner.
bool Overlaps(const OrientedBox& box, const Circle& circle) {
    if (SeparatedOn(Perp(box.halfX), box, circle) || SeparatedOn(Perp(box.halfY), box, circle))
        return false;
    Vec2 nearest;
    float best = INFINITY;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vec2 corner = box.center + box.halfX * sx + box.halfY * sy;
            Vec2 d = circle.center - corner;
            if (float d2 = Dot(d, d); d2 < best) {
                best = d2;
                nearest = corner;
            }
        }
    return !SeparatedOn(circle.center - nearest, box, circle);
}

bool Overlaps(const Circle& a, const Circle& b) {
    Vec2 d = b.center - a.center;
    float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Box)
        return b.kind == Kind::Box ? Overlaps(a.box, b.box) : Overlaps(a.box, b.circle);
    return b.kind == Kind::Box ? Overlaps(b.box, a.circle) : Overlaps(a.circle, b.circle);
}

} // namespace platform
