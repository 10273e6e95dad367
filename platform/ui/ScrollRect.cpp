/*
 * Scrolls the content by writing its local position, from drags, gliding, springing back or a
 * normalized position that was set. Measure reads the current layout in screen pixels, Extent and
 * Offset compare content and viewport there, and the result is divided by the parent's unit to get
 * back to local units. Drag events only place the content; Update derives the velocity from how
 * far it moved between frames and spends it after release. Moves go through MoveContent, which
 * also brings the linked bar up to date.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/input/Input.h"
#include "platform/object/Motion.h"
#include "platform/object/Services.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace platform {

PLATFORM_REGISTER(ScrollRect)

namespace {

constexpr float kTolerance = 0.001f; // pixels; closer than this to a bound counts as on it
constexpr float kRestSpeed = 1;      // reference pixels per second; slower stops

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a pull of `overStretch` past an edge shows: less and less the further it goes,
// never more than the viewport's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // A pull of 400 over a view of 220 gives 1 - 1 / (1 + 1), so half the view, 110, shows.
    float shown = (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -shown : shown;
}

} // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.PLATFORM_FIELD(content)
        .PLATFORM_FIELD(viewport)
        .PLATFORM_FIELD(horizontal)
        .PLATFORM_FIELD(vertical)
        .PLATFORM_FIELD(inertia)
        .PLATFORM_FIELD(decelerationRate)
        .PLATFORM_FIELD(elasticity)
        .PLATFORM_FIELD(velocity)
        .PLATFORM_PROPERTY(horizontalScrollbar, SetHorizontalScrollbar)
        .PLATFORM_OPERATION(StopMovement);
}

bool ScrollRect::Measure(Geometry& g) const {
    const UiRect* c = content.Get();
    if (!c || !c->transform().parent())
        return false;
    UiFrame parent, view;
    const Transform& viewTransform = viewport ? viewport->transform() : transform();
    if (!FrameOf(*c->transform().parent(), parent) || !FrameOf(viewTransform, view))
        return false;
    // Callers divide by these units, so a parent scaled to zero on either axis counts as not
    // measurable.
    if (parent.unit.x == 0 || parent.unit.y == 0)
        return false;
    g.view = view.rect;
    g.content = ChildFrame(parent, c->transform()).rect;
    g.contentPivot = c->pivot;
    g.unit = parent.unit;
    return true;
}

namespace {

// The content's extent along an axis, grown to the viewport's when smaller (about its pivot).
void Extent(const PixelRect& view, const PixelRect& content, float pivot, int axis, float shift, float& lo,
            float& length) {
    lo = At(content.min, axis) + shift;
    length = At(content.size, axis);
    float excess = At(view.size, axis) - length;
    if (excess > 0) {
        // Content at 20..120 in a view of 0..200 with pivot 0.5 has 100 to spare and is treated as
        // -30..170; Offset then asks for 30, which centres it.
        lo -= excess * pivot;
        length = At(view.size, axis);
    }
}

// Pixels to move the content (shifted by `shift` pixels) along an axis to bring it within bounds.
float Offset(const PixelRect& view, const PixelRect& content, float pivot, int axis, float shift) {
    float lo, length;
    Extent(view, content, pivot, axis, shift, lo, length);
    float toMin = At(view.min, axis) - lo;
    float toMax = At(view.max(), axis) - (lo + length);
    // Extent made the length at least the view's, so there cannot be a gap at both ends. Content
    // starting at 30 in a view starting at 0 gives -30.
    if (toMin < -kTolerance)
        return toMin;
    if (toMax > kTolerance)
        return toMax;
    return 0;
}

} // namespace

float ScrollRect::NormalizedPosition(int axis) const {
    Geometry g;
    if (!Measure(g))
        return 0;
    float lo, length;
    Extent(g.view, g.content, At(g.contentPivot, axis), axis, 0, lo, length);
    float range = length - At(g.view.size, axis);
    // Content at -50..250 in a view of 0..200 has a range of 100 and gives 0.5.
    return range > kTolerance ? (At(g.view.min, axis) - lo) / range : 0;
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
    Geometry g;
    if (std::isnan(position) || !Measure(g))
        return;
    float lo, length;
    Extent(g.view, g.content, At(g.contentPivot, axis), axis, 0, lo, length);
    float range = length - At(g.view.size, axis);
    if (range > kTolerance) {
        // The position is not limited, so a value beyond 0..1 puts the content past an edge.
        float shift = (At(g.view.min, axis) - position * range) - lo;
        if (std::abs(shift) > kTolerance) {
            Vec2 p = content->transform().localPosition().xy();
            At(p, axis) += shift / At(g.unit, axis);
            At(velocity, axis) = 0; // a position set from code stops the glide along it
            MoveContent(p);
            return;
        }
    }
    SyncScrollbar();
}

void ScrollRect::SetHorizontalScrollbar(Ref<Scrollbar> scrollbar) {
    // Only this view's own claim is dropped; another scroll view may have taken the bar since.
    if (Scrollbar* old = scrollbar_.Get(); old && old->owner_ == this)
        old->owner_ = nullptr;
    scrollbar_ = scrollbar;
    if (Scrollbar* now = scrollbar_.Get()) {
        now->owner_ = this;
        if (isActiveAndEnabled())
            SyncScrollbar();
    }
}

bool ScrollRect::ViewportRect(PixelRect& out) const {
    UiFrame f;
    if (!FrameOf(viewport ? viewport->transform() : transform(), f))
        return false;
    out = f.rect;
    return true;
}

void ScrollRect::MoveContent(Vec2 localPosition) {
    Vec3 p = content->transform().localPosition();
    content->transform().SetLocalPosition({localPosition.x, localPosition.y, p.z});
    SyncScrollbar();
}

void ScrollRect::SyncScrollbar() {
    Scrollbar* bar = scrollbar_.Get();
    Geometry g;
    if (!bar || !(bar->owner_ == this) || !Measure(g))
        return;
    // Set before Store, which places the handle from it: a view of 200 over content of 400 gives
    // 0.5.
    if (g.content.size.x > 0)
        bar->size = std::clamp(g.view.size.x / g.content.size.x, 0.0f, 1.0f);
    bar->Store(NormalizedPosition(0));
}

void ScrollRect::OnEnable() {
    if (Scrollbar* bar = scrollbar_.Get())
        bar->owner_ = this;
    // Movement made while disabled must not count as drag speed at the next Update.
    if (content)
        previousPosition_ = content->transform().localPosition().xy();
    SyncScrollbar();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!content)
        return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = event.position;
    contentStart_ = content->transform().localPosition().xy();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    Geometry g;
    if (!dragging_ || !Measure(g))
        return;
    Vec2 current = content->transform().localPosition().xy();
    Vec2 next = current;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis))
            continue;
        float unit = At(g.unit, axis);
        // Counted from where the drag began, not from the last event, so the elastic shortening
        // below does not build up from one event to the next.
        At(next, axis) =
            At(contentStart_, axis) + (At(event.position, axis) - At(pointerStart_, axis)) / unit;
        float shift = (At(next, axis) - At(current, axis)) * unit;
        float over = Offset(g.view, g.content, At(g.contentPivot, axis), axis, shift) / unit;
        // Adding all of over would put the content on the bound; RubberDelta gives part of it
        // back. With a view of 400, a pull 100 past the left edge has over at -100 and ends about
        // 48 past it.
        if (over != 0)
            At(next, axis) += over - RubberDelta(over, At(g.view.size, axis) / std::abs(unit));
    }
    MoveContent(next);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    dragging_ = false;
}

void ScrollRect::Update() {
    Geometry g;
    float dt = services().Get<Time>().unscaledDeltaTime();
    if (dt <= 0 || !Measure(g))
        return;
    Vec2 current = content->transform().localPosition().xy();
    if (!dragging_) {
        Vec2 next = current;
        // The power makes the decay independent of the frame rate: at 0.135, two steps of 0.5 s
        // keep about 0.367 each, together 0.135.
        float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity, axis);
            if (!Scrolls(axis)) {
                speed = 0;
                continue;
            }
            float over = Offset(g.view, g.content, At(g.contentPivot, axis), axis, 0) / At(g.unit, axis);
            if (over != 0) {
                // The spring keeps its own speed until it is back inside.
                At(next, axis) =
                    SmoothDamp(At(current, axis), At(current, axis) + over, speed, elasticity, dt);
            } else if (inertia) {
                speed *= keep;
                if (std::abs(speed) < kRestSpeed)
                    speed = 0;
                At(next, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (!(next == current))
            MoveContent(next);
    } else if (inertia) {
        Vec2 measured = (current - previousPosition_) * (1 / dt);
        // Smooths the speed over several frames: a step of 0.02 s moves it 20% toward the measured
        // one, and from 0.1 s on the measured one is taken whole.
        velocity = velocity + (measured - velocity) * std::min(1.0f, dt * 10);
    } else {
        velocity = {};
    }
    previousPosition_ = content->transform().localPosition().xy();
    // Needed even without a move, since the viewport or the content may have changed size.
    SyncScrollbar();
}

} // namespace platform
