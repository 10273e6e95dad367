#pragma once
// World: owns every GameObject of one engine and runs the object lifecycle: creation,
// activation, the per-frame hook passes, cloning and deferred destruction.
//
// A world can be inert (live = false): its objects are built but never awoken or updated.
// The resource layer keeps templates in an inert world and clones them into the live one.

#include "platform/object/ComponentList.h"
#include "platform/object/GameObject.h"
#include "platform/object/Services.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World {
public:
    // `services` are the engine's subsystems (null in bare object tests: nothing is logged).
    World(Services* services, bool live);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return services_->Get<Engine>(); }
    Services& services() const { return *services_; }
    bool live() const { return live_; }

    // --- creation ----------------------------------------------------------------------
    // A new empty object (with its Transform) under `parent` or at the root; live at once.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deep copy of `source` (from any world) with its components and reflected fields;
    // references inside the copied tree are remapped to the copy. The copy is placed under
    // `parent` (keeping its local values) or at the root, and at `position` (world) when
    // given. Awake and OnEnable of the copy run before this returns; Start on its next frame.
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr,
                            const Vec3* position = nullptr);

    // Building trees without running hooks (content loaders): create with CreateUnborn or
    // CloneUnborn, set fields, then BringToLife. CloneUnborn is Instantiate's copy step.
    GameObject* CreateUnborn(std::string name, Transform* parent);
    GameObject* CloneUnborn(const GameObject& source, Transform* parent);
    void BringToLife(GameObject& root);
    // Several roots at once: all are marked active before any hook runs, so an Awake can
    // find every object of the set by name or tag.
    void BringToLife(std::span<GameObject* const> roots);

    // --- destruction -------------------------------------------------------------------
    // Destroys an object (with its children) or a component at the end of the frame.
    void Destroy(Object* target);
    // Destroys at once (scene unloads; never during a hook pass of the same objects).
    void DestroyImmediate(Object* target);
    // Runs the destroys requested so far (frame step 7).
    void FlushDestroys();
    // Destroys every root that is not persistent (scene unload).
    void DestroyScene();

    // Keeps a root object (re-parented to the root if needed) across scene loads.
    void MarkPersistent(GameObject& object);

    // --- look-up -----------------------------------------------------------------------
    const std::vector<GameObject*>& roots() const { return roots_; }
    // The first active object with this name (a plain name, or a path "A/B/C" from a root).
    GameObject* Find(std::string_view name) const;
    // The first active object with this tag.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // The first component of type T on any active object, depth first from the roots.
    template <class T> T* FindObjectOfType() const {
        for (GameObject* root : roots_)
            if (T* found = root->GetComponentInChildren<T>())
                return found;
        return nullptr;
    }
    // The first component of exactly this type, depth first from the roots; inactive objects
    // are searched too when asked.
    Component* FindComponent(const TypeInfo& type, bool includeInactive) const;
    size_t objectCount() const { return objects_.size(); }
    // Grows whenever a component is added or destroyed or an object changes parent (never 0),
    // so what is looked up in the tree can be cached against it.
    uint64_t structureVersion() const { return structureVersion_; }

    // --- hook passes (called by Engine::Frame, which lists their order) -----------------
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Called for a component right before it is deleted (delayed calls and routines of
    // the engine drop theirs) and when its object goes inactive (routines stop).
    std::function<void(Component&)> onComponentDestroyed;
    std::function<void(Component&)> onComponentDeactivated;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* NewObject(std::string name, Transform* parent);
    Component* AttachComponent(GameObject& object, std::unique_ptr<Component> component);
    void UpdateActive(GameObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkDestroyed(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    template <class List, class Hook> void EachEnabled(List& list, bool startedOnly, Hook&& hook);
    void Unlink(Component& c);

    Services* services_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    ComponentList<&Component::allSlot_> components_;            // every component, in creation order
    ComponentList<&Component::updateSlot_> updaters_;           // those whose class has Update
    ComponentList<&Component::fixedUpdateSlot_> fixedUpdaters_; // those whose class has FixedUpdate
    PoolVector<Component*> pendingStart_;                       // enabled and active, Start not yet run
    std::vector<ObjectId> pendingDestroy_;
    // The destroy pass's working lists, kept to reuse their memory.
    std::vector<ObjectId> destroyBatch_;
    std::vector<GameObject*> deadObjects_, deadTree_;
    std::vector<Component*> deadComponents_;
    uint64_t structureVersion_ = 1;
    int passes_ = 0; // hook passes under way; the lists are compacted only when none is
    bool flushing_ = false;
};

} // namespace platform
