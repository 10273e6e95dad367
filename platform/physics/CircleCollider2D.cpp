/*
 * Builds the world circle from the current transform; with matrix columns of lengths 2 and 3, a
 * radius of 0.5 becomes 1.5.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace platform {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>().PLATFORM_FIELD(radius);
}

PLATFORM_REGISTER(CircleCollider2D)

WorldShape CircleCollider2D::ComputeWorldShape() const {
    Affine2D m = transform().worldMatrix();
    WorldShape s;
    s.kind = WorldShape::Kind::Circle;
    s.circle = {m.Apply(offset), radius * std::max(m.col0.Length(), m.col1.Length())};
    return s;
}

} // namespace platform
