#include "ui/Settings.h"

#include "core/Scripts.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void Settings::Describe(platform::TypeBuilder<Settings>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(musicImage)
        .MARLUNE_FIELD(soundImage)
        .MARLUNE_FIELD(close)
        .MARLUNE_FIELD(settings)
        .MARLUNE_OPERATION(SettingsPanel);
}

MARLUNE_REGISTER(Settings)

void Settings::SettingsPanel() {
    const auto& panel = s->panels->settingsPanel;
    if (panel)
        panel->SetActive(true);
    if (anim) {
        float speed = -anim->GetFloat("Settings");
        anim->SetFloat("Settings", speed);
        float t = anim->NormalizedTime(2);
        anim->Play("Settings", 2, speed < 0 ? std::min(t, 1.0f) : std::max(t, 0.0f));
    }
    settings = !settings;
    if (close)
        close->SetActive(settings);
    if (!anim && panel && !settings)
        panel->SetActive(false);
}

} // namespace game
