#pragma once
// GameObject: a named, tagged node of the scene tree carrying components. The World owns it;
// game code keeps it only through Ref<GameObject>.

#include "platform/object/Component.h"
#include "platform/object/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and its children; OnEnable / OnDisable run at once.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Engine& engine() const;

    // Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
    Component* AddComponent(const TypeInfo& type);

    // The first component of type T (or derived from it) on this object, or null.
    template <class T> T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    // The first T on this object or its descendants, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    // Every T on this object and its descendants, depth first, appended to `out`.
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const PoolVector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroy was asked for this object or one of its parents; it goes at the end of the frame.
    bool destroyRequested() const;

    // Kept across scene loads (only meaningful on root objects).
    bool persistent() const { return persistent_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    GameObject(World& world, std::string name);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false; // false while being built by a load or a clone
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool destroyRequested_ = false;
    Transform* transform_ = nullptr;
    PoolVector<std::unique_ptr<Component>> components_;
    size_t slot_ = 0; // index in the world's object list
};

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_)
            return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* found = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_)
            out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

} // namespace platform
