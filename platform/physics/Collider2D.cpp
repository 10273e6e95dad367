/*
 * Ties a shape to the physics step and to its body: enabling registers it, disabling removes it,
 * and the body lookup is cached against the world's structure version.
 */
#include "platform/physics/Collider2D.h"

#include "platform/object/Services.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.PLATFORM_FIELD(offset).PLATFORM_FIELD(isTrigger);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const uint64_t version = gameObject().world().structureVersion();
    if (version == bodyVersion_)
        return body_; // nothing was added, destroyed or moved in the tree since: still alive
    body_ = nullptr;
    // Starts at the shape's own object and climbs, so the nearest body wins.
    for (const Transform* t = &transform(); t && !body_; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (&c->GetType() == &Rigidbody2D::StaticType()) { // exact type: Rigidbody2D is final
                body_ = static_cast<Rigidbody2D*>(c.get());
                break;
            }
    // Stored for a null result too, so a shape without a body does not climb again.
    bodyVersion_ = version;
    return body_;
}

void Collider2D::OnEnable() {
    services().Get<Physics>().Add(*this);
}
void Collider2D::OnDisable() {
    services().Get<Physics>().Remove(*this);
}

} // namespace platform
