#pragma once
// ScrollRect: a scroll view. Dragging anywhere on it (or on a child that does not take drags)
// moves its content; on release the content keeps gliding with its velocity, which decays by
// decelerationRate per second, while inertia is on.
//
// Bounds are elastic: the content may be pulled past an edge of the viewport while dragged
// (ever harder the further it goes) and springs back within about `elasticity` seconds once
// released. Content smaller than the viewport rests where its pivot puts it (pivot 0: at the
// viewport's left or bottom edge).
//
// The normalized position is 0 with the content's left (bottom) edge at the viewport's and 1
// with its right (top) edge at the viewport's; it leaves 0..1 while the content is past an edge,
// and is 0 when the content does not exceed the viewport. Movement runs in unscaled time in
// Update. Drawing clips to the viewport only when its UiRect has clipChildren set.

#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
    PLATFORM_COMPONENT(ScrollRect)
public:
    Ref<UiRect> content;  // what moves; usually a child of the viewport
    Ref<UiRect> viewport; // the visible window; null: this object's own rectangle
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the velocity left after one second of gliding
    float elasticity = 0.1f;         // seconds to spring back inside the bounds
    Vec2 velocity;                   // content's speed, its parent's reference pixels per second

    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    // Setting a normalized position moves the content there and stops its glide along that axis.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

    // The scroll bar showing (and setting) the horizontal normalized position.
    Ref<Scrollbar> horizontalScrollbar() const { return scrollbar_; }
    void SetHorizontalScrollbar(Ref<Scrollbar> scrollbar);

    // The viewport's rectangle on the screen (the clipping rectangle); false outside a canvas.
    bool ViewportRect(PixelRect& out) const;

    static void Describe(TypeBuilder<ScrollRect>& t);

    unsigned PointerHooks() const override { return PointerHook::Drag; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The viewport and content on the screen, and pixels per unit of the content's position.
    struct Geometry {
        PixelRect view, content;
        Vec2 contentPivot;
        Vec2 unit;
    };
    bool Measure(Geometry& g) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float position);
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    void MoveContent(Vec2 localPosition);
    void SyncScrollbar();

    Ref<Scrollbar> scrollbar_;
    bool dragging_ = false;
    Vec2 pointerStart_;     // pixels, where the drag began
    Vec2 contentStart_;     // content position then
    Vec2 previousPosition_; // content position at the last Update, for the drag velocity
};

} // namespace platform
