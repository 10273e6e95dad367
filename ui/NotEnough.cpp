#include "ui/NotEnough.h"

#include "core/Scripts.h"

namespace game {

void NotEnough::Describe(platform::TypeBuilder<NotEnough>& t) {
    t.Field("s", &NotEnough::s);
}

MARLUNE_REGISTER(NotEnough)

} // namespace game
