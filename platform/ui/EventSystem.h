#pragma once
// EventSystem: turns the frame's pointer input into pointer events on UI elements (frame
// step 1; it runs whatever the time scale).
//
// - The pointer going down hits the topmost element under it whose Image or Text accepts hits
//   (see Canvases.h for the order); elements that refuse hits let it through to what is below.
// - Each kind of event goes to the first object, from the element hit upward through its
//   parents, with an active, enabled component wanting it (PointerHandler.h), and to every such
//   component of that object. The objects that get up, click and drag events are chosen when
//   the pointer goes down: up and drag events go there wherever the pointer is by then.
// - A drag begins once the pointer is kDragThreshold pixels or more from where it went down:
//   OnBeginDrag, then OnDrag for that move and each later one, OnEndDrag after the release.
// - Release: OnPointerUp, then OnPointerClick if the release hits the same click target and the
//   pointer never got kClickSlop pixels or more from where it went down, then OnEndDrag.
// - A release elsewhere than the last position is first handled as a move there. A second
//   press without a release ends the first one (up and end of drag, no click).
//
// Event fields: position, where it went down, real-time stamps (seconds since start), and
// delta: for OnDrag the movement since the previous drag event of the press (the first from
// where it went down; OnBeginDrag has the same), otherwise since the previous event of the press.

#include "platform/object/Ref.h"
#include "platform/ui/Canvases.h"

#include <vector>

namespace platform {

class Component;
struct PointerEvent;
struct PointerInput;

class EventSystem {
public:
    static constexpr float kDragThreshold = 5; // pixels from the press at which a drag begins
    static constexpr float kClickSlop = 10;    // pixels from the press at which it is no longer a click

    // Delivers the frame's pointer input in order; `now` is the real time in seconds.
    void Dispatch(const std::vector<PointerInput>& events, float now);

    // True between a press and its release.
    bool pointerDown() const { return press_.active; }
    // The element hit by the current press (null when none is held or nothing was hit).
    GameObject* pressedElement() const { return press_.hit.Get(); }

    // The UI as drawn (Canvases.h): the renderer's traversal and the hit test.
    void ForEachDrawable(const std::function<void(const UiDrawItem&)>& visit) {
        canvases_.ForEachDrawable(visit);
    }
    GameObject* HitTest(Vec2 position) { return canvases_.HitTest(position); }

    // Called by Canvas when it is enabled and disabled.
    void AddCanvas(Canvas& canvas) { canvases_.Add(canvas); }
    void RemoveCanvas(Canvas& canvas) { canvases_.Remove(canvas); }

private:
    using Hook = void (Component::*)(const PointerEvent&);
    struct Press {
        bool active = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;     // of the previous event
        Vec2 lastDragPosition; // of the previous drag event
        float pressTime = 0;
        float farthest = 0; // greatest distance from the press so far, pixels
        Ref<GameObject> hit, down, up, click, drag;
    };

    void PointerPressed(Vec2 position, float now);
    void PointerMoved(Vec2 position, float now);
    void PointerReleased(Vec2 position, float now, bool mayClick);
    // An event of `press` with the pointer at `position`, real time `now`.
    static PointerEvent Event(const Press& press, Vec2 position, float now);
    // Sends to every component of `target` that wants `bit`.
    void Send(GameObject* target, unsigned bit, Hook hook, const PointerEvent& event);

    Canvases canvases_;
    Press press_;
    std::vector<Ref<Component>> receivers_; // scratch of Send
};

} // namespace platform
