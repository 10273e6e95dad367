#pragma once
// Settings: the drop-down with the sound and music toggles. The toggles are not here yet;
// SettingsPanel opens and closes the drop-down (through its "Settings" animation on layer 2,
// or at once while the scene gives it none).

#include "platform/anim/Animator.h"
#include "platform/object/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace game {

class Scripts;

class Settings : public platform::Component {
    MARLUNE_COMPONENT(Settings)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Image> musicImage;
    platform::Ref<platform::Image> soundImage;
    platform::Ref<platform::GameObject> close;
    bool settings = false;

    static void Describe(platform::TypeBuilder<Settings>& t);
    // Opens the drop-down when it is closed, closes it when it is open; a drop-down still
    // moving turns back from where it stands.
    void SettingsPanel();
};

} // namespace game
