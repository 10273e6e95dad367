/*
 * Maps the local rectangle through the object's world matrix on each call, so the result follows
 * the transform with nothing cached.
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().PLATFORM_FIELD(size);
}

PLATFORM_REGISTER(BoxCollider2D)

WorldShape BoxCollider2D::ComputeWorldShape() const {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.box = MapBox(transform().worldMatrix(), offset, size);
    return s;
}

} // namespace platform
