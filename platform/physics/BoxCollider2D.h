#pragma once
// BoxCollider2D: a rectangular trigger shape. Its world shape is the box of `size` around
// `offset`, carried through the object's world transform (rotation and scale included).

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D final : public Collider2D {
    PLATFORM_COMPONENT(BoxCollider2D)
public:
    static void Describe(TypeBuilder<BoxCollider2D>& t);

    Vec2 size{1, 1}; // width and height in world units before the transform's scale

    WorldShape ComputeWorldShape() const override;
};

} // namespace platform
