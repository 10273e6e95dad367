#include "ui/Settings.h"

#include "core/Scripts.h"

namespace game {

void Settings::Describe(platform::TypeBuilder<Settings>& t) {
    t.Field("s", &Settings::s)
        .Field("anim", &Settings::anim)
        .Field("musicImage", &Settings::musicImage)
        .Field("soundImage", &Settings::soundImage)
        .Field("close", &Settings::close)
        .Field("settings", &Settings::settings);
}

MARLUNE_REGISTER(Settings)

} // namespace game
