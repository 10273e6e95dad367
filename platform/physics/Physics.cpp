#include "platform/physics/Physics.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

namespace platform {

// Room for a busy scene's shapes and contacts from the start, so play does not grow them.
Physics::Physics() {
    shapes_.reserve(1024);
    proxies_.reserve(1024);
    bounds_.reserve(1024);
    onBody_.reserve(1024);
    candidates_.reserve(256);
    current_.reserve(256);
    previous_.reserve(256);
    starts_.reserve(256);
}

void Physics::Add(Collider2D& shape) {
    shape.physicsSlot_ = shapes_.size();
    shape.physicsSeq_ = nextSeq_++;
    shapes_.push_back(&shape);
}

void Physics::Remove(Collider2D& shape) {
    size_t slot = shape.physicsSlot_;
    if (slot >= shapes_.size() || shapes_[slot].Id() != shape.Id())
        return;
    shapes_[slot] = shapes_.back();
    shapes_.pop_back();
    if (slot < shapes_.size())
        if (Collider2D* moved = shapes_[slot].Get())
            moved->physicsSlot_ = slot;
}

void Physics::Step() {
    if (stepping_)
        return;
    stepping_ = true;
    Gather();
    Detect();
    for (const Contact& c : starts_)
        Deliver(c);
    stepping_ = false;
}

void Physics::Gather() {
    proxies_.clear();
    bounds_.clear();
    onBody_.clear();
    for (size_t i = 0; i < shapes_.size();) {
        Collider2D* shape = shapes_[i].Get();
        if (!shape) { // deleted without being disabled (only when the whole world goes)
            shapes_[i] = shapes_.back();
            shapes_.pop_back();
            if (i < shapes_.size())
                if (Collider2D* moved = shapes_[i].Get())
                    moved->physicsSlot_ = i;
            continue;
        }
        ++i;
        if (!shape->isActiveAndEnabled())
            continue;
        WorldShape geometry = shape->ComputeWorldShape();
        Bounds2D b = geometry.bounds();
        if (!b.IsFinite()) // a transform gone to infinity or NaN meets nothing
            continue;
        Rigidbody2D* body = shape->attachedRigidbody();
        proxies_.push_back({shape, body, shape->physicsSeq_, shape->isTrigger, geometry});
        bounds_.push_back(b);
        onBody_.push_back(body != nullptr);
    }
}

void Physics::Detect() {
    // A pair of shapes on no body reports nothing: the broad phase leaves it out.
    broadPhase_.Find(bounds_, onBody_, candidates_);
    current_.clear();
    // The two buffers trade places every step: keep them equally large, and room for a few
    // contacts from the first step, so that a run's usual counts never grow them.
    current_.reserve(std::max<std::size_t>(16, previous_.capacity()));
    for (const BroadPhase::Pair& p : candidates_) {
        const Proxy* a = &proxies_[p.a];
        const Proxy* b = &proxies_[p.b];
        ObjectId bodyA = a->body.Id(), bodyB = b->body.Id();
        if ((!bodyA && !bodyB) || bodyA == bodyB || (!a->trigger && !b->trigger))
            continue;
        if (!Overlaps(a->geometry, b->geometry))
            continue;
        if (a->seq > b->seq)
            std::swap(a, b);
        current_.push_back({a->seq, b->seq, a->shape, b->shape, a->body, b->body});
    }
    std::sort(current_.begin(), current_.end());

    // The starts: pairs overlapping now that did not at the previous step.
    starts_.clear();
    auto old = previous_.begin();
    for (const Contact& c : current_) {
        while (old != previous_.end() && *old < c)
            ++old;
        if (old == previous_.end() || !old->SamePair(c))
            starts_.push_back(c);
    }
    previous_.swap(current_);
}

void Physics::Deliver(const Contact& c) {
    TellSide(c.shapeA, c.bodyA, c.shapeB);
    TellSide(c.shapeB, c.bodyB, c.shapeA);
}

void Physics::TellSide(Ref<Collider2D> self, Ref<Rigidbody2D> body, Ref<Collider2D> other) {
    Collider2D* shape = self.Get();
    if (!shape)
        return;
    Ref<GameObject> own = &shape->gameObject();
    TellObject(own, self, other);
    if (Rigidbody2D* b = body.Get())
        if (b->gameObject().Id() != own.Id())
            TellObject(&b->gameObject(), self, other);
}

// Every check is repeated before each call: the previous call may have changed anything.
void Physics::TellObject(Ref<GameObject> target, Ref<Collider2D> self, Ref<Collider2D> other) {
    for (size_t i = 0;; ++i) {
        GameObject* object = target.Get();
        Collider2D* s = self.Get();
        Collider2D* o = other.Get();
        if (!object || !s || !o || !s->isActiveAndEnabled() || !o->isActiveAndEnabled())
            return;
        // A shape whose object is on its way out takes no new contacts (a coin touched by two
        // shapes of the boat in one step is taken once).
        if (s->gameObject().destroyRequested() || o->gameObject().destroyRequested())
            return;
        const auto& components = object->components();
        if (i >= components.size())
            return;
        if (Component* c = components[i].get(); c->isActiveAndEnabled())
            c->OnTriggerEnter2D(*o);
    }
}

} // namespace platform
