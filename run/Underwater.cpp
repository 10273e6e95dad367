#include "run/Underwater.h"

#include "core/Scripts.h"

namespace game {

void Underwater::Describe(platform::TypeBuilder<Underwater>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_FIELD(anim).MARLUNE_FIELD(dive);
}

MARLUNE_REGISTER(Underwater)

} // namespace game
