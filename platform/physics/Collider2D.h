#pragma once
// Collider2D: a trigger shape on a scene object, the base of BoxCollider2D and CircleCollider2D.
//
// The physics step (Physics.h) sees a shape while the component is enabled and its object
// active. A shape belongs to the body (Rigidbody2D) on its own object or on its nearest
// ancestor that carries one. Of every pair at least one shape must belong to a body, and
// shapes of the same body never meet each other.

#include "platform/object/TypeBuilder.h"
#include "platform/physics/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
public:
    static void Describe(TypeBuilder<Collider2D>& t);

    Vec2 offset;           // centre of the shape in the object's local space, world units before scale
    bool isTrigger = true; // a pair in which neither shape is a trigger is not reported

    // The shape in the world, from the object's transform as it is now.
    virtual WorldShape ComputeWorldShape() const = 0;
    // Its axis-aligned bounds in the world.
    Bounds2D bounds() const { return ComputeWorldShape().bounds(); }
    // The body the shape belongs to (on its object or the nearest parent with one), or null.
    // Kept until the world's structure changes (a component added or destroyed, a re-parenting).
    Rigidbody2D* attachedRigidbody() const;

    // Registration with the physics step; shapes cannot change this.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    size_t physicsSlot_ = 0;  // index in the physics step's list while registered
    uint64_t physicsSeq_ = 0; // new at every registration, so re-enabling starts afresh
    mutable Rigidbody2D* body_ = nullptr;
    mutable uint64_t bodyVersion_ = 0; // the world's structure version body_ was found at
};

} // namespace platform
