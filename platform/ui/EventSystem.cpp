/*
 * Turns raw pointer input into down, up, click and drag calls on components. A press fixes its
 * receivers by hit testing and searching upward from the hit object; moves and the release then go
 * to those receivers wherever the pointer is. The state lives in press_, which holds one press at
 * a time, and moves or releases without an active press are ignored. Send delivers each hook to
 * the components of the receiving object that want it.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/PointerHandler.h"

#include <algorithm>

namespace platform {
namespace {

// A disabled component wants nothing, so the search goes on past it to its ancestors. A Button
// that is merely not interactable still reports its hooks and stops the search.
bool Wants(const Component& c, unsigned bit) {
    const auto* handler = dynamic_cast<const PointerHandler*>(&c);
    return handler && (handler->PointerHooks() & bit) && c.isActiveAndEnabled();
}

// The first object from `hit` upward with a component wanting `bit`, or null.
GameObject* TargetFor(GameObject* hit, unsigned bit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (Wants(*c, bit))
                return &t->gameObject();
    return nullptr;
}

} // namespace

void EventSystem::Dispatch(const std::vector<PointerInput>& events, float now) {
    for (const PointerInput& e : events) {
        switch (e.action) {
        case PointerAction::Down:
            PointerPressed(e.position, now);
            break;
        case PointerAction::Move:
            if (press_.active)
                PointerMoved(e.position, now);
            break;
        case PointerAction::Up:
            if (press_.active)
                PointerReleased(e.position, now, true);
            break;
        }
    }
}

PointerEvent EventSystem::Event(const Press& press, Vec2 position, float now) {
    PointerEvent e;
    e.position = position;
    e.pressPosition = press.pressPosition;
    e.pressTime = press.pressTime;
    e.time = now;
    e.dragging = press.dragging;
    return e;
}

void EventSystem::PointerPressed(Vec2 position, float now) {
    // A new press while one is active ends the old one first: its receivers get their up and end
    // of drag, but no click.
    if (press_.active)
        PointerReleased(press_.lastPosition, now, false);
    GameObject* hit = canvases_.HitTest(position);
    press_ = Press{};
    press_.active = true;
    press_.pressPosition = press_.lastPosition = press_.lastDragPosition = position;
    press_.pressTime = now;
    press_.hit = hit;
    // Each hook is searched for separately, so one press can serve several objects: on a label in
    // a button in a draggable list, the click goes to the button and the drag to the list.
    press_.down = TargetFor(hit, PointerHook::Down);
    press_.up = TargetFor(hit, PointerHook::Up);
    press_.click = TargetFor(hit, PointerHook::Click);
    press_.drag = TargetFor(hit, PointerHook::Drag);
    Send(press_.down.Get(), PointerHook::Down, &Component::OnPointerDown, Event(press_, position, now));
}

void EventSystem::PointerMoved(Vec2 position, float now) {
    PointerEvent e = Event(press_, position, now);
    e.delta = position - press_.lastPosition;
    press_.lastPosition = position;
    float distance = (position - press_.pressPosition).Length();
    // The greatest distance is kept, not the latest, so a finger that wanders off and comes back
    // is not taken for a click.
    press_.farthest = std::max(press_.farthest, distance);
    // The threshold matters only for starting; once dragging, moves back near the press point are
    // still sent.
    if (!press_.dragging && distance < kDragThreshold)
        return;
    e.dragging = true;
    // lastDragPosition starts at the press point, so the first drag includes the distance covered
    // below the threshold: with moves to 6 and then 12, where only 12 passes it, the first delta
    // is 12.
    e.delta = position - press_.lastDragPosition;
    press_.lastDragPosition = position;
    if (!press_.dragging) {
        press_.dragging = true;
        Send(press_.drag.Get(), PointerHook::Drag, &Component::OnBeginDrag, e);
    }
    Send(press_.drag.Get(), PointerHook::Drag, &Component::OnDrag, e);
}

void EventSystem::PointerReleased(Vec2 position, float now, bool mayClick) {
    // A release at a new position is handled as a move first, so the last stretch counts towards
    // the click distance and may itself start a drag.
    if (!(position == press_.lastPosition))
        PointerMoved(position, now);
    Press done = press_;
    press_ = Press{}; // released before any handler runs
    PointerEvent e = Event(done, position, now);
    Send(done.up.Get(), PointerHook::Up, &Component::OnPointerUp, e);
    // The hit test is repeated at the release point, after the up handlers have run, and must lead
    // to the same click object. Pressing a button's label and releasing on its image still clicks,
    // since both searches end at the button.
    if (mayClick && done.farthest < kClickSlop && done.click &&
        TargetFor(canvases_.HitTest(position), PointerHook::Click) == done.click.Get())
        Send(done.click.Get(), PointerHook::Click, &Component::OnPointerClick, e);
    // Tested on the copy because press_ has been reset; the end of a drag comes after up and
    // click.
    if (done.dragging)
        Send(done.drag.Get(), PointerHook::Drag, &Component::OnEndDrag, e);
}

void EventSystem::Send(GameObject* target, unsigned bit, Hook hook, const PointerEvent& event) {
    if (!target)
        return;
    // Collected first: a handler may add or remove components.
    receivers_.clear();
    for (const auto& c : target->components())
        if (Wants(*c, bit))
            receivers_.push_back(c.get());
    // Each receiver is checked again just before its call, since an earlier handler may have
    // destroyed or disabled it.
    for (size_t i = 0; i < receivers_.size(); ++i)
        if (Component* c = receivers_[i].Get(); c && c->isActiveAndEnabled())
            (c->*hook)(event);
}

} // namespace platform
