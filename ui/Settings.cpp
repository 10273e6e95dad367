#include "ui/Settings.h"

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "registry/Scripts.h"
#include "ui/MoveProgress.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void Settings::Describe(platform::TypeBuilder<Settings>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(musicImage)
        .PLATFORM_FIELD(soundImage)
        .PLATFORM_FIELD(musicOnSprite)
        .PLATFORM_FIELD(musicOffSprite)
        .PLATFORM_FIELD(soundOnSprite)
        .PLATFORM_FIELD(soundOffSprite)
        .PLATFORM_FIELD(close)
        .PLATFORM_FIELD(settings)
        .PLATFORM_OPERATION(SettingsPanel)
        .PLATFORM_OPERATION(Sound)
        .PLATFORM_OPERATION(Music);
}

PLATFORM_REGISTER(Settings)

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
    if (settings && s->move)
        s->move->ShowButton();
    if (close)
        close->SetActive(settings);
    // Without an animation nothing would take a closed drop-down away.
    if (!anim && panel && !settings)
        panel->SetActive(false);
}

void Settings::Sound() {
    SetSound(!s->dd->soundSettings);
}

void Settings::Music() {
    SetMusic(!s->dd->musicSettings);
}

void Settings::ApplySaved() {
    if (!s->dd->musicSettings)
        SetMusic(false);
    if (!s->dd->soundSettings)
        SetSound(false);
}

void Settings::SetSound(bool on) {
    Audio& aud = *s->aud;
    for (auto* channel : {&aud.gameSounds, &aud.uiSounds, &aud.chirping, &aud.waves, &aud.storm})
        if (*channel)
            (*channel)->mute = !on;
    if (soundImage) {
        soundImage->color = on ? kOn : kOff;
        soundImage->sprite = on ? soundOnSprite : soundOffSprite;
    }
    s->dd->soundSettings = on;
}

void Settings::SetMusic(bool on) {
    if (s->dd->music)
        s->dd->music->mute = !on;
    if (musicImage) {
        musicImage->color = on ? kOn : kOff;
        musicImage->sprite = on ? musicOnSprite : musicOffSprite;
    }
    s->dd->musicSettings = on;
}

} // namespace game
