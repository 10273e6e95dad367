/*
 * Registers a component that holds just a reference to Scripts.
 */
#include "ui/NotEnough.h"

#include "core/Scripts.h"

namespace game {

void NotEnough::Describe(platform::TypeBuilder<NotEnough>& t) {
    t.MARLUNE_FIELD(s);
}

MARLUNE_REGISTER(NotEnough)

} // namespace game
