#include "ui/Settings.h"

#include "core/Scripts.h"

namespace game {

void Settings::Describe(platform::TypeBuilder<Settings>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(musicImage)
        .MARLUNE_FIELD(soundImage)
        .MARLUNE_FIELD(close)
        .MARLUNE_FIELD(settings);
}

MARLUNE_REGISTER(Settings)

} // namespace game
