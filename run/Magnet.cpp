#include "run/Magnet.h"

#include "core/Scripts.h"

namespace game {

void Magnet::Describe(platform::TypeBuilder<Magnet>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_FIELD(player).MARLUNE_FIELD(coins);
}

MARLUNE_REGISTER(Magnet)

} // namespace game
