#pragma once
// UI layout: where an element lies on the screen. Screen pixels throughout, origin at the
// bottom-left, y upward (as pointer positions).
//
// The outermost Canvas above an element covers the whole screen. Each element below it is
// placed in its parent's rectangle by its UiRect (UiRect.h); an object without a UiRect is a
// plain group covering its parent's rectangle, moved and scaled by its Transform.

#include "platform/object/Vector.h"

namespace platform {

class Transform;

// An axis-aligned rectangle in screen pixels.
struct PixelRect {
    Vec2 min;  // bottom-left corner
    Vec2 size; // width and height, never negative

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool empty() const { return size.x <= 0 || size.y <= 0; }
    // Left and bottom edges inside, right and top edges outside.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    // The overlap of both (empty when they do not overlap).
    PixelRect Intersect(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

// An element as laid out on the screen.
struct UiFrame {
    PixelRect rect; // the element's rectangle
    Vec2 pivot;     // its pivot point, pixels
    // Screen pixels per reference pixel inside the element (canvas scale times the local scales
    // down to it): children's positions and sizes, and font sizes, are multiplied by it. A
    // negative component means the element is mirrored along that axis.
    Vec2 unit{1, 1};
};

// The frame of `child` inside its parent's frame.
UiFrame ChildFrame(const UiFrame& parent, const Transform& child);

// The frame of `element` through its ancestors from the outermost canvas; false (and `out`
// untouched) when no canvas is above it or on it.
bool FrameOf(const Transform& element, UiFrame& out);

} // namespace platform
