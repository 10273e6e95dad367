#pragma once
// CircleCollider2D: a round trigger shape around `offset`. The world radius is `radius` times
// the larger of the object's world scales on x and y, so the shape stays a circle.

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D final : public Collider2D {
    PLATFORM_COMPONENT(CircleCollider2D)
public:
    static void Describe(TypeBuilder<CircleCollider2D>& t);

    float radius = 0.5f; // world units before the transform's scale

    WorldShape ComputeWorldShape() const override;
};

} // namespace platform
