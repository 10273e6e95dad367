/*
 * Walks the trees of the enabled root canvases and hands each visible element to a visitor in draw
 * order. ForEachDrawable gathers and sorts the roots, then a Walker descends from each, passing
 * frame, clip and summed rotation down to the children. HitTest runs on the same walk, so what is
 * hit agrees with what is drawn on top. Both share the scratch list sorted_, which is why a
 * visitor must not start another walk.
 */
#include "platform/ui/Canvases.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace platform {
namespace {

template <class T> const T* Enabled(const GameObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// A canvas inside another canvas is part of the outer one's tree.
bool IsRoot(const Canvas& canvas) {
    // The search covers all ancestors, not just the parent, and a disabled outer canvas counts as
    // well, so the inner one does not become a root when the outer is switched off.
    for (const Transform* p = canvas.transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>())
            return false;
    return true;
}

// Lives for the walk of one canvas; it holds the visitor by reference and stamps the canvas's
// sortingOrder on each item.
struct Walker {
    const std::function<void(const UiDrawItem&)>& visit;
    int sortingOrder;

    // `object` is active; its frame is `frame`.
    void Visit(GameObject& object, const UiFrame& frame, const PixelRect& clip, float rotation) {
        UiDrawItem item;
        item.image = Enabled<Image>(object);
        item.text = Enabled<Text>(object);
        if (item.image || item.text) {
            item.object = &object;
            item.rect = frame.rect;
            item.clip = clip;
            item.pivot = frame.pivot;
            item.unit = frame.unit;
            item.rotation = rotation;
            if (const Button* b = Enabled<Button>(object))
                if (!b->interactable || b->pressed())
                    item.tint = b->interactable ? b->pressedTint : b->disabledTint;
            item.sortingOrder = sortingOrder;
            visit(item);
        }
        // The object itself is drawn with the clip it was given; only its children get the
        // narrower one. Nested clips intersect: x from 0 to 100 and, inside it, 50 to 150 leave 50
        // to 100.
        PixelRect inner = clip;
        if (const UiRect* r = object.GetComponent<UiRect>(); r && r->clipChildren)
            inner = clip.Intersect(frame.rect);
        const Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            Transform& child = *t.GetChild(i);
            // Skipping the call leaves out the child's whole subtree. Rotation adds up on the way
            // down: a child at 30 degrees under a parent at 10 gets 40.
            if (child.gameObject().activeInHierarchy())
                Visit(child.gameObject(), ChildFrame(frame, child), inner, rotation + child.localRotation());
        }
    }
};

} // namespace

void Canvases::Add(Canvas& canvas) {
    // Adding a canvas twice keeps its first place, which decides between equal sorting orders.
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(&canvas)) == canvases_.end())
        canvases_.push_back(&canvas);
}

void Canvases::Remove(Canvas& canvas) {
    // References whose canvas is gone are dropped along the way.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c == &canvas; }),
                    canvases_.end());
}

void Canvases::ForEachDrawable(const std::function<void(const UiDrawItem&)>& visit) {
    // Clearing keeps the capacity, so a walk allocates only when there are more canvases than
    // before. The raw pointers are good for this walk only.
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && IsRoot(*c))
            sorted_.push_back(c);
    // A handful of canvases: an insertion sort keeps equal orders as registered and, unlike
    // std::stable_sort, needs no buffer (this runs every frame and at every hit test).
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    for (Canvas* canvas : sorted_) {
        // The canvas's own frame is also the first clip, so nothing is drawn outside the screen.
        UiFrame frame = canvas->Frame();
        Walker{visit, canvas->sortingOrder}.Visit(canvas->gameObject(), frame, frame.rect, 0);
    }
}

GameObject* Canvases::HitTest(Vec2 position) {
    GameObject* hit = nullptr;
    ForEachDrawable([&](const UiDrawItem& item) {
        // An element that does not accept hits is passed over rather than blocking: a label with
        // raycastTarget off lets the press reach the image beneath it.
        bool accepts = (item.image && item.image->raycastTarget) || (item.text && item.text->raycastTarget);
        if (accepts && item.rect.Contains(position) && item.clip.Contains(position))
            hit = item.object; // later items lie on top
    });
    return hit;
}

} // namespace platform
