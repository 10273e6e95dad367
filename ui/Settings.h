#pragma once
// Settings: the drop-down with the sound and music toggles. SettingsPanel opens and closes the
// drop-down through its "Settings" animation on layer 2, whose speed is the float parameter
// "Settings" (negative: closing); a second tap turns it back from where it stands. Sound mutes
// or unmutes the five effect channels of Audio, Music the music channel of DontDestroy, at
// once; each icon is full white while on and, while off, crossed out, half white and half
// transparent. The
// choices live in DontDestroy (soundSettings, musicSettings) and are saved with the game;
// ApplySaved puts them back on the channels and icons when the scene loads.

#include "platform/object/TypeBuilder.h"

#include <string>

namespace platform {
class Animator;
class Image;
} // namespace platform

namespace game {

class Scripts;

class Settings : public platform::Component {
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
    bool settings = false; // the drop-down is open

    static constexpr platform::Color kOn{1, 1, 1, 1};
    static constexpr platform::Color kOff = kOn * 0.5f;

    static void Describe(platform::TypeBuilder<Settings>& t);
    // Opens the drop-down when it is closed, closes it when it is open.
    void SettingsPanel();
    // Flips sound effects on or off.
    void Sound();
    // Flips the music on or off; muted music plays on silently.
    void Music();
    // Applies the saved choices to the channels and icons (at every scene load).
    void ApplySaved();

private:
    void SetSound(bool on);
    void SetMusic(bool on);
};

} // namespace game
