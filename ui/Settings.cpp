/*
 * Applies and keeps the player's settings, which take two separate routes. Sound and music flip a
 * flag in DontDestroy and go through SetSound and SetMusic, which update channels, icon and flag
 * together. The comfort settings are members filled in by Awake and flipped through Choose, which
 * also updates the switch and stores the choice under its name. Vibrate is the gate through which
 * vibration requests reach the device.
 */
#include "ui/Settings.h"

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Device.h"
#include "platform/system/Log.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Result.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "registry/Scripts.h"
#include "ui/MoveProgress.h"
#include "ui/Panels.h"
#include "ui/SettingSwitch.h"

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
        .PLATFORM_FIELD(tapSteering)
        .PLATFORM_FIELD(reduceFlashing)
        .PLATFORM_FIELD(vibration)
        .PLATFORM_FIELD(tapSteeringSwitch)
        .PLATFORM_FIELD(reduceFlashingSwitch)
        .PLATFORM_FIELD(vibrationSwitch)
        .PLATFORM_FIELD(vibrationRow)
        .PLATFORM_FIELD(comfortCard)
        .PLATFORM_FIELD(rowHeight)
        .PLATFORM_FIELD(vibrations)
        .PLATFORM_OPERATION(SettingsPanel)
        .PLATFORM_OPERATION(Sound)
        .PLATFORM_OPERATION(Music)
        .PLATFORM_OPERATION(TapSteering)
        .PLATFORM_OPERATION(ReduceFlashing)
        .PLATFORM_OPERATION(Vibration);
}

PLATFORM_REGISTER(Settings)

namespace {
// These names are the keys both for reading in Awake and for storing in Choose; changing one would
// orphan the choices players have already stored under it.
constexpr const char* kTapSteering = "tapSteering";
constexpr const char* kReduceFlashing = "reduceFlashing";
constexpr const char* kVibration = "vibration";

bool Chosen(const platform::PlatformSettings& settings, const char* name, bool otherwise) {
    auto it = settings.choices.find(name);
    // A missing entry means the player has not chosen yet. The default is returned without being
    // stored, so it can still follow the device next time.
    return it == settings.choices.end() ? otherwise : it->second;
}
} // namespace

void Settings::Awake() {
    const platform::Device& device = services().Get<platform::Device>();
    const platform::PlatformSettings& kept = services().Get<platform::PlatformSettings>();
    tapSteering = Chosen(kept, kTapSteering, false);
    reduceFlashing = Chosen(kept, kReduceFlashing, device.PrefersReducedMotion());
    // A stored "on" has no effect where the device cannot vibrate, and the stored choice itself is
    // left as it is.
    vibration = device.CanVibrate() && Chosen(kept, kVibration, device.IsHandheld());
    if (tapSteeringSwitch)
        tapSteeringSwitch->Show(tapSteering);
    if (reduceFlashingSwitch)
        reduceFlashingSwitch->Show(reduceFlashing);
    if (vibrationSwitch)
        vibrationSwitch->Show(vibration);
    // Testing activeSelf keeps the card from being shortened for a row that is already hidden.
    if (!device.CanVibrate() && vibrationRow && vibrationRow->activeSelf()) {
        vibrationRow->SetActive(false);
        if (comfortCard) {
            // The card keeps its top edge and loses one row at the bottom.
            comfortCard->size.y -= rowHeight;
            platform::Vec3 at = comfortCard->transform().localPosition();
            // With rowHeight at 150 the card loses 150 in height and its position rises by 75.
            // This holds the top edge still as long as the position marks the card's middle.
            comfortCard->transform().SetLocalPosition({at.x, at.y + rowHeight / 2, at.z});
        }
    }
}

void Settings::SettingsPanel() {
    const auto& panel = s->panels->settingsPanel;
    if (panel)
        panel->SetActive(true);
    if (anim) {
        // The sign carries the direction and the size the speed, so each tap turns 1 into -1 and
        // back. The parameter must not start at 0, which has no direction to flip.
        float speed = -anim->GetFloat("Settings");
        anim->SetFloat("Settings", speed);
        float t = anim->NormalizedTime(2);
        // Normalized time can run on past the clip's ends, so it is pulled back to the end the new
        // direction starts from: closing at 3.4 starts from 1, opening at -2 starts from 0.
        // Part-way values such as 0.4 are kept, which lets a tap reverse the movement without a
        // jump.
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
    // Only "off" needs applying, on the footing that channels and icons start out in their "on"
    // state.
    if (!s->dd->musicSettings)
        SetMusic(false);
    if (!s->dd->soundSettings)
        SetSound(false);
}

void Settings::TapSteering() {
    Choose(kTapSteering, tapSteering, tapSteeringSwitch);
}

void Settings::ReduceFlashing() {
    Choose(kReduceFlashing, reduceFlashing, reduceFlashingSwitch);
}

void Settings::Vibration() {
    Choose(kVibration, vibration, vibrationSwitch);
    // This comes after the flip, so the sample is felt only when the setting has just been turned
    // on; Vibrate returns early otherwise.
    Vibrate(kPowerUpVibration); // what it feels like
}

void Settings::Vibrate(int milliseconds) {
    platform::Device& device = services().Get<platform::Device>();
    if (!vibration || !device.CanVibrate())
        return;
    device.Vibrate(milliseconds);
    // Requests stopped by the check above are not counted.
    ++vibrations;
}

void Settings::Choose(const char* name, bool& setting, const platform::Ref<SettingSwitch>& shown) {
    // The reference is to the member itself, so the new value is in force before anything is
    // stored. A failed store is only logged: neither the member nor the entry in kept.choices is
    // rolled back.
    setting = !setting;
    if (shown)
        shown->Show(setting);
    platform::PlatformSettings& kept = services().Get<platform::PlatformSettings>();
    kept.choices[name] = setting;
    platform::Status stored = kept.StoreChoices(services().Get<platform::DataDirectory>());
    if (!stored.Ok())
        services().Get<platform::Log>().Warning("settings: " + stored.error +
                                                "; the choice holds until the game ends");
}

void Settings::SetSound(bool on) {
    Audio& aud = *s->aud;
    // The channels are muted, not stopped, and a missing one is skipped. A new effect channel must
    // join this list to obey the switch.
    for (auto* channel : {&aud.gameSounds, &aud.uiSounds, &aud.chirping, &aud.waves, &aud.storm})
        if (*channel)
            (*channel)->mute = !on;
    if (soundImage) {
        soundImage->color = on ? kOn : kOff;
        soundImage->sprite = on ? soundOnSprite : soundOffSprite;
    }
    // The flag is written even if the icon or a channel is missing, so the next Sound call still
    // flips from the right value.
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
