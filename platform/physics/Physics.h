#pragma once
// Physics: trigger contacts between the shapes (Collider2D) of the live world.
//
// Step() runs after every FixedUpdate (frame step 3). It takes each enabled shape on an active
// object where its transform is now, finds the overlapping pairs (sweep and prune, then an
// exact test) and, for each pair that overlaps now but did not at the previous step, calls
// OnTriggerEnter2D(other shape) on every enabled component of the shape's object and, when it
// is another object, of its body's object; both sides of the pair are told, the earlier
// registered shape's side first. A pair that keeps overlapping hears nothing more; once apart,
// overlapping again is a new start, and so is a shape disabled and enabled again.
//
// Detection is per step, not continuous: a shape that passes wholly through another between
// two steps is not seen.
//
// Callbacks may enable, disable, create or destroy anything. A shape disabled, deactivated or
// destroyed during a callback gets no further calls, and no call ever names a shape that is
// gone: the step keeps handles, never pointers.

#include "platform/object/Ref.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

class Physics {
public:
    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Detects the overlaps of this step and delivers the starts (see above).
    void Step();

    size_t shapeCount() const { return shapes_.size(); }     // shapes registered (enabled, active)
    size_t contactCount() const { return previous_.size(); } // pairs overlapping at the last step

    // --- used by Collider2D as it is enabled and disabled --------------------------------
    void Add(Collider2D& shape);
    void Remove(Collider2D& shape);

private:
    struct Proxy {
        Ref<Collider2D> shape;
        Ref<Rigidbody2D> body; // null: the shape belongs to no body
        uint64_t seq;
        bool trigger;
        WorldShape geometry;
    };
    struct Contact {
        uint64_t seqA, seqB; // seqA < seqB
        Ref<Collider2D> shapeA, shapeB;
        Ref<Rigidbody2D> bodyA, bodyB;
        bool operator<(const Contact& o) const { return seqA < o.seqA || (seqA == o.seqA && seqB < o.seqB); }
        bool SamePair(const Contact& o) const { return seqA == o.seqA && seqB == o.seqB; }
    };

    void Gather();
    void Detect();
    void Deliver(const Contact& c);
    static void TellSide(Ref<Collider2D> self, Ref<Rigidbody2D> body, Ref<Collider2D> other);
    static void TellObject(Ref<GameObject> target, Ref<Collider2D> self, Ref<Collider2D> other);

    std::vector<Ref<Collider2D>> shapes_; // registered shapes; each knows its index here
    uint64_t nextSeq_ = 1;
    bool stepping_ = false; // a callback cannot start a nested step

    // Per-step work, kept to reuse the memory.
    std::vector<Proxy> proxies_;
    std::vector<Bounds2D> bounds_;
    std::vector<uint8_t> onBody_; // per proxy: its shape is on a body
    BroadPhase broadPhase_;
    std::vector<BroadPhase::Pair> candidates_;
    std::vector<Contact> current_;
    std::vector<Contact> previous_; // sorted
    std::vector<Contact> starts_;
};

} // namespace platform
