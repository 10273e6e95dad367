#include "ui/Pause.h"

#include "core/Scripts.h"

namespace game {

void Pause::Describe(platform::TypeBuilder<Pause>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_FIELD(pauseButton);
}

MARLUNE_REGISTER(Pause)

} // namespace game
