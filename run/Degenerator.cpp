/*
 * Ties a segment to the generator and later removes it. Start must find the registry first, since
 * Update does nothing without it; Update then compares the heights of boat and marker while the
 * run is playing.
 */
#include "run/Degenerator.h"

#include "platform/object/World.h"
#include "registry/Scripts.h"
#include "run/Generator.h"
#include "run/PlayerController.h"

namespace game {

void Degenerator::Describe(platform::TypeBuilder<Degenerator>& t) {
    t.PLATFORM_FIELD(s);
}

PLATFORM_REGISTER(Degenerator)

void Degenerator::Start() {
    platform::GameObject* holder = gameObject().world().FindWithTag("Scripts");
    s = holder ? holder->GetComponent<Scripts>() : nullptr;
    if (!s || !s->gen)
        return;
    s->gen->endPoint = &transform();
    if (transform().childCount() > 0)
        s->gen->PickUp();
}

void Degenerator::Update() {
    if (!s || !s->pc || !s->pc->playing || !s->pc->playerTransform)
        return;
    if (s->pc->playerTransform->position().y > transform().position().y + 10) {
        // The marker's parent is the segment, so destroying it takes everything along; a marker
        // without a parent removes only itself.
        platform::Transform* segment = transform().parent();
        gameObject().world().Destroy(segment ? &segment->gameObject() : &gameObject());
    }
}

} // namespace game
