#include "platform/physics/Collider2D.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.MARLUNE_FIELD(offset).MARLUNE_FIELD(isTrigger);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (&c->GetType() == &Rigidbody2D::StaticType()) // exact type: Rigidbody2D is final
                return static_cast<Rigidbody2D*>(c.get());
    return nullptr;
}

void Collider2D::OnEnable() {
    engine().physics().Add(*this);
}
void Collider2D::OnDisable() {
    engine().physics().Remove(*this);
}

} // namespace platform
