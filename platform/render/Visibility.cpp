#include "platform/render/Visibility.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace platform {

// Room for a busy scene's renderers from the start, so play does not grow the lists.
Visibility::Visibility() {
    renderers_.reserve(2048);
    left_.reserve(256);
}

Camera* Visibility::MainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* c = ref.Get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        if (c->gameObject().tag() == "MainCamera")
            return c;
        if (!first)
            first = c;
    }
    return first;
}

void Visibility::Add(Camera& camera) {
    cameras_.push_back(&camera);
}

void Visibility::Remove(Camera& camera) {
    std::erase_if(cameras_, [&camera](const Ref<Camera>& r) { return r.Id() == camera.Id(); });
}

void Visibility::Add(SpriteRenderer& renderer) {
    renderer.visibilitySlot_ = renderers_.size();
    renderer.visible_ = false;
    renderers_.push_back({&renderer, &renderer.transform(), 0, renderer.size, {}});
}

void Visibility::Remove(SpriteRenderer& renderer) {
    renderer.visible_ = false;
    size_t slot = renderer.visibilitySlot_;
    if (slot < renderers_.size() && renderers_[slot].renderer == &renderer)
        Take(slot);
}

void Visibility::Take(size_t slot) {
    renderers_[slot] = renderers_.back();
    renderers_.pop_back();
    if (slot < renderers_.size())
        renderers_[slot].renderer->visibilitySlot_ = slot;
}

void Visibility::Run() {
    Camera* camera = MainCamera();
    if (!camera)
        return;
    OrientedBox view = camera->viewBox();
    Bounds2D viewBounds = view.bounds();
    bool viewTurned = view.halfX.y != 0; // a turned view needs the exact test

    // First every renderer's new state, then the calls, which may change the list.
    left_.clear();
    for (Entry& e : renderers_) {
        SpriteRenderer* r = e.renderer;
        const std::uint64_t stamp = e.transform->worldStamp();
        if (stamp != e.stamp || r->size != e.size) {
            e.stamp = stamp;
            e.size = r->size;
            e.bounds = r->bounds();
        }
        const Bounds2D& b = e.bounds;
        bool visible = b.Overlaps(viewBounds);
        if (visible && viewTurned) {
            Vec2 half = b.size() * 0.5f;
            visible = Overlaps(OrientedBox{b.center(), {half.x, 0}, {0, half.y}}, view);
        }
        if (r->visible_ && !visible)
            left_.push_back(r);
        r->visible_ = visible;
    }

    for (const Ref<SpriteRenderer>& ref : left_) {
        SpriteRenderer* r = ref.Get();
        if (!r || !r->isActiveAndEnabled())
            continue;
        Ref<GameObject> target = &r->gameObject();
        for (size_t i = 0;; ++i) {
            GameObject* object = target.Get();
            if (!object || i >= object->components().size())
                break;
            if (Component* c = object->components()[i].get(); c->isActiveAndEnabled())
                c->OnBecameInvisible();
        }
    }
}

} // namespace platform
