#include "ui/Achievements.h"

#include "core/Scripts.h"

namespace game {

void Achievements::Describe(platform::TypeBuilder<Achievements>& t) {
    t.Field("s", &Achievements::s);
}

MARLUNE_REGISTER(Achievements)

} // namespace game
