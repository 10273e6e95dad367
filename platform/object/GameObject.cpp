/*
 * Leaves activation and attaching components to the world, and answers queries from the object's
 * own state and its chain of parents.
 */
#include "platform/object/GameObject.h"

#include "platform/object/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return world_->engine();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_->UpdateActive(*this);
}

// Walks up from this object to the root, since a request marks only the object it finds set.
bool GameObject::destroyRequested() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject().destroyRequested_)
            return true;
    return false;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create)
        return nullptr;
    return world_->AttachComponent(*this, type.create());
}

// Matches the exact type, unlike the template overload, which also accepts derived classes.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (&c->GetType() == &type && !c->destroyPending_)
            return c.get();
    return nullptr;
}

} // namespace platform
