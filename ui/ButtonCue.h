#pragma once
// ButtonCue: a menu button's click sound. Beside a Button on the same object, each press of the
// interactable button plays the Button cue, with its pressed look. The press comes before the
// button's operation runs: a tab that disables its own button, a pause that hides the bar the
// button sits on, and an operation that clicks only while the interface is silent all keep one
// click. It finds the scene's registry by its tag, so the buttons of a template need no
// reference set.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class ButtonCue : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(ButtonCue)
public:
    static void Describe(platform::TypeBuilder<ButtonCue>&) {}

    unsigned PointerHooks() const override { return platform::PointerHook::Down; }
    void OnPointerDown(const platform::PointerEvent& event) override;
};

} // namespace game
