#include "run/Magnet.h"

#include "core/Scripts.h"

namespace game {

void Magnet::Describe(platform::TypeBuilder<Magnet>& t) {
    t.Field("s", &Magnet::s).Field("player", &Magnet::player).Field("coins", &Magnet::coins);
}

MARLUNE_REGISTER(Magnet)

} // namespace game
