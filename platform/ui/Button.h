#pragma once
// Button: a click on its element (or on a child that does not take clicks itself) calls an
// operation of a target component by its reflected name, with a fixed argument, then the C++
// listeners in onClick. A button that is not interactable still takes the click and does nothing.
// A binding that does not fit (no target, unknown operation, wrong argument kind) is reported
// through the engine's log at the click. While a finger holds an interactable button down, it is
// drawn with pressedTint (its pressed look).

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {

template <> struct EnumNames<ArgKind> {
    static constexpr std::array<const char*, 5> names{"none", "int", "float", "string", "object"};
};

class Button : public Component, public PointerHandler {
    PLATFORM_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<Component> target;                // whose operation a click calls; any component type
    std::string operation;                // its reflected name; empty: only the onClick listeners
    ArgKind argumentKind = ArgKind::None; // which of the values below is passed
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<Object> objectArgument; // a scene object or a component
    // Multiplies the colours of this element while not interactable (a dimmed look).
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // Multiplies the colours of this element while it is held down.
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};

    // Called after the named operation, in order. Not reflected, so not copied with the object;
    // capture Ref<T>, never raw pointers to scene objects.
    std::vector<std::function<void()>> onClick;

    // What a click does (nothing while not interactable).
    void Click();
    // The argument value passed to the operation.
    Value Argument() const;
    // True when the named operation exists on the target and takes the argument kind; otherwise
    // false with the reason. An empty operation is a valid binding.
    bool CheckBinding(std::string& error) const;

    // True from a press on this button to its release.
    bool pressed() const { return pressed_; }

    unsigned PointerHooks() const override {
        return PointerHook::Down | PointerHook::Up | PointerHook::Click;
    }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent& event) override { Click(); }
    void OnDisable() override { pressed_ = false; }

    static void Describe(TypeBuilder<Button>& t);

private:
    bool pressed_ = false;
};

} // namespace platform
