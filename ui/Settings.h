#pragma once
// Settings: the drop-down with the sound and music toggles and the comfort settings.
// SettingsPanel opens and closes the drop-down through its "Settings" animation on layer 2, whose
// speed is the float parameter "Settings" (negative: closing); a second tap turns it back from
// where it stands. Sound mutes or unmutes the five effect channels of Audio, Music the music
// channel of DontDestroy, at once; each icon is full white while on and, while off, crossed out,
// half white and half transparent. The choices live in DontDestroy (soundSettings,
// musicSettings) and are saved with the game; ApplySaved puts them back on the channels and icons
// when the scene loads.
//
// The comfort settings, each a row with a switch (ui/SettingSwitch.h):
// - tapSteering: a tap on the left or right half of the sea changes lane that way (run/Commands).
//   Off until the player turns it on.
// - reduceFlashing: lightning as a soft tint, the camera never shaken or thrown back, the chest's
//   rays still. On at first where the system asks for reduced motion.
// - vibration: short vibrations on a crash, a lucky chest and a power-up pickup (Vibrate). On at
//   first on a handheld device that can vibrate; the row is hidden where the device cannot.
// They are kept as the player's choices in the platform's settings file (PlatformSettings), written
// at each change, so they hold across scene loads and restarts; a setting the player never
// changed follows the device's default.

#include "core/Comfort.h"
#include "platform/object/TypeBuilder.h"

#include <string>

namespace platform {
class Animator;
class Image;
class UiRect;
} // namespace platform

namespace game {

class Scripts;
class SettingSwitch;

class Settings : public platform::Component, public Comfort {
    PLATFORM_COMPONENT(Settings)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Image> musicImage;
    platform::Ref<platform::Image> soundImage;
    platform::Ref<platform::GameObject> close; // shown exactly while the drop-down is open
    // The icons' pictures, on and off (the off ones crossed out, so that off reads at a glance).
    std::string musicOnSprite = "icon_music_on", musicOffSprite = "icon_music_off";
    std::string soundOnSprite = "icon_sound_on", soundOffSprite = "icon_sound_off";
    bool settings = false;       // the drop-down is open
    bool tapSteering = false;    // taps on either half of the sea change lane
    bool reduceFlashing = false; // soft lightning, no shaking, still rays
    bool vibration = false;      // short vibrations on a crash, a chest, a power-up
    platform::Ref<SettingSwitch> tapSteeringSwitch;
    platform::Ref<SettingSwitch> reduceFlashingSwitch;
    platform::Ref<SettingSwitch> vibrationSwitch;
    platform::Ref<platform::GameObject> vibrationRow; // hidden where the device cannot vibrate
    platform::Ref<platform::UiRect> comfortCard;      // the rows' card; shorter without vibration
    float rowHeight = 150;                            // the card's height per row
    int vibrations = 0;                               // vibrations asked of the device in this scene

    static constexpr platform::Color kOn{1, 1, 1, 1};
    static constexpr platform::Color kOff = kOn * 0.5f;

    static void Describe(platform::TypeBuilder<Settings>& t);
    void Awake() override; // the comfort settings: the player's choices, else the device's defaults

    // Opens the drop-down when it is closed, closes it when it is open.
    void SettingsPanel();
    // Flips sound effects on or off.
    void Sound();
    // Flips the music on or off; muted music plays on silently.
    void Music();
    // Applies the saved choices to the channels and icons (at every scene load).
    void ApplySaved();
    // Flip the comfort settings, showing and keeping the choice (the rows' buttons).
    void TapSteering();
    void ReduceFlashing();
    void Vibration();
    // Comfort, as the run reads it.
    bool SteersByTaps() const override { return tapSteering; }
    bool FlashingReduced() const override { return reduceFlashing; }
    void Vibrate(int milliseconds) override;

private:
    void SetSound(bool on);
    void SetMusic(bool on);
    void Choose(const char* name, bool& setting, const platform::Ref<SettingSwitch>& shown);
};

} // namespace game
