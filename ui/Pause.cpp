#include "ui/Pause.h"

#include "core/Scripts.h"

namespace game {

void Pause::Describe(platform::TypeBuilder<Pause>& t) {
    t.Field("s", &Pause::s).Field("pauseButton", &Pause::pauseButton);
}

MARLUNE_REGISTER(Pause)

} // namespace game
