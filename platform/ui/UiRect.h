#pragma once
// UiRect: an element's rectangle inside its parent's, in reference pixels.
//
// The anchors are points of the parent's rectangle in 0..1 (0,0 its bottom-left, 1,1 its
// top-right). With anchorMin == anchorMax the element is `size` large; with them apart along an
// axis it stretches: its extent is the anchors' span of the parent plus `size` (so anchors 0..1
// and size 0 cover the parent exactly, size -20 leaves a 10-pixel margin each side).
// The pivot (0..1 of the element's own rectangle) sits at the anchor point (anchorMin +
// (anchorMax - anchorMin) * pivot of the parent) moved by the Transform's local position.
// The Transform's local scale scales the element and everything below it about the pivot.
// Rotation does not take part in layout or hit tests (the renderer may turn what it draws).

#include "platform/object/TypeBuilder.h"
#include "platform/ui/Layout.h"

namespace platform {

class UiRect : public Component {
    PLATFORM_COMPONENT(UiRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100}; // reference pixels; added to the anchors' span when stretched
    // Descendants are drawn and hit only inside this rectangle (a scroll view's viewport).
    bool clipChildren = false;

    // The rectangle on the screen, pixels; empty when no canvas is above.
    PixelRect ScreenRect() const;
    // The whole frame (rectangle, pivot, scale); false when no canvas is above.
    bool ScreenFrame(UiFrame& out) const { return FrameOf(transform(), out); }
    // Width and height in the parent's reference pixels, before this element's own scale.
    Vec2 LocalSize() const;

    // Anchors 0..1, size 0 and position 0: covers the parent exactly.
    void StretchToParent();
    // Fixed size at one anchor point (anchors together), keeping the pivot.
    void SetAnchor(Vec2 anchor, Vec2 newSize);

    static void Describe(TypeBuilder<UiRect>& t) {
        t.PLATFORM_FIELD(anchorMin)
            .PLATFORM_FIELD(anchorMax)
            .PLATFORM_FIELD(pivot)
            .PLATFORM_FIELD(size)
            .PLATFORM_FIELD(clipChildren);
    }
};

} // namespace platform
