/*
 * Turns anchors, pivots, sizes and local scales into screen rectangles. FrameOf climbs the parents
 * first, starts from the first canvas met from the top, and applies ChildFrame once per level on
 * the way back down, so each level builds on its parent's finished rectangle and unit. Nothing is
 * cached: a call walks the whole chain.
 */
#include "platform/ui/Layout.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace platform {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    Vec2 lo{std::max(min.x, other.min.x), std::max(min.y, other.min.y)};
    Vec2 hi{std::min(max().x, other.max().x), std::min(max().y, other.max().y)};
    // Limited to zero, since rectangles that lie apart would otherwise give a negative size.
    return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

UiFrame ChildFrame(const UiFrame& parent, const Transform& child) {
    // Without a UiRect: stretched over the parent, pivot in the middle.
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, size{0, 0};
    if (const UiRect* r = child.gameObject().GetComponent<UiRect>()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        size = r->size;
    }
    Vec2 scale = child.localScale().xy();
    Vec2 lo = parent.rect.min + Mul(anchorMin, parent.rect.size);
    Vec2 hi = parent.rect.min + Mul(anchorMax, parent.rect.size);
    Vec2 anchorPoint = lo + Mul(hi - lo, pivot);

    UiFrame f;
    f.pivot = anchorPoint + Mul(child.localPosition().xy(), parent.unit);
    // With equal anchors the span hi - lo is zero and size alone counts: 100 at unit 2 and scale 1
    // gives 200 pixels.
    Vec2 extent = Mul((hi - lo) + Mul(size, parent.unit), scale);
    Vec2 corner = f.pivot - Mul(pivot, extent);
    // A negative extent (mirrored, or anchors crossed) still gives a rectangle of positive size.
    f.rect.min = {extent.x < 0 ? corner.x + extent.x : corner.x,
                  extent.y < 0 ? corner.y + extent.y : corner.y};
    f.rect.size = {std::abs(extent.x), std::abs(extent.y)};
    f.unit = Mul(parent.unit, scale);
    return f;
}

bool FrameOf(const Transform& element, UiFrame& out) {
    UiFrame parent;
    // The parent is asked first, so a canvas nested under another is placed like any other
    // element.
    if (element.parent() && FrameOf(*element.parent(), parent)) {
        out = ChildFrame(parent, element);
        return true;
    }
    if (const Canvas* canvas = element.gameObject().GetComponent<Canvas>()) {
        out = canvas->Frame();
        return true;
    }
    return false;
}

} // namespace platform
