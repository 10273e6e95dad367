/*
 * Measures an element through the frames FrameOf gives, and sets its anchors for two common
 * layouts.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

namespace platform {

PLATFORM_REGISTER(UiRect)

PixelRect UiRect::ScreenRect() const {
    UiFrame f;
    return ScreenFrame(f) ? f.rect : PixelRect{};
}

Vec2 UiRect::LocalSize() const {
    Vec2 span;
    UiFrame parent;
    // Dividing by the parent's unit turns screen pixels into its reference pixels: a parent 400
    // pixels wide at unit 2, with anchors 0..1 and size -20, gives 200 - 20 = 180.
    if (transform().parent() && FrameOf(*transform().parent(), parent) && parent.unit.x != 0 &&
        parent.unit.y != 0)
        span = {(anchorMax.x - anchorMin.x) * parent.rect.size.x / std::abs(parent.unit.x),
                (anchorMax.y - anchorMin.y) * parent.rect.size.y / std::abs(parent.unit.y)};
    return span + size;
}

void UiRect::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({0, 0, p.z});
}

void UiRect::SetAnchor(Vec2 anchor, Vec2 newSize) {
    anchorMin = anchor;
    anchorMax = anchor;
    size = newSize;
}

} // namespace platform
