#pragma once
// PointerHandler: how a component says which pointer hooks of Component it wants. The event
// system delivers a pointer event to the first object, from the element hit upward through its
// parents, that has an active, enabled component wanting that hook; every such component of
// that object gets it. A component that does not derive from PointerHandler gets none.
//
//     class Commands : public Component, public PointerHandler {
//         unsigned PointerHooks() const override { return PointerHook::Down | PointerHook::Drag; }
//         void OnPointerDown(const PointerEvent& e) override;
//         ...
//     };

namespace platform {

namespace PointerHook {
constexpr unsigned Down = 1;  // OnPointerDown
constexpr unsigned Up = 2;    // OnPointerUp
constexpr unsigned Click = 4; // OnPointerClick
constexpr unsigned Drag = 8;  // OnBeginDrag, OnDrag and OnEndDrag
} // namespace PointerHook

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The PointerHook bits of the hooks this component handles.
    virtual unsigned PointerHooks() const = 0;
};

} // namespace platform
