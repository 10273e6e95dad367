#include "run/Underwater.h"

#include "core/Scripts.h"

namespace game {

void Underwater::Describe(platform::TypeBuilder<Underwater>& t) {
    t.Field("s", &Underwater::s).Field("anim", &Underwater::anim).Field("dive", &Underwater::dive);
}

MARLUNE_REGISTER(Underwater)

} // namespace game
