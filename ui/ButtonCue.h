#pragma once
// ButtonCue: a menu button's click sound. Beside a Button on the same object, each click of the
// interactable button plays the Button cue. It finds the scene's registry by its tag, so the
// buttons of a template need no reference set.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class ButtonCue : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(ButtonCue)
public:
    static void Describe(platform::TypeBuilder<ButtonCue>&) {}

    unsigned PointerHooks() const override { return platform::PointerHook::Click; }
    void OnPointerClick(const platform::PointerEvent& event) override;
};

} // namespace game
