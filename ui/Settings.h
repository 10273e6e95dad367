#pragma once
// Settings: the drop-down with the sound and music toggles.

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
};

} // namespace game
