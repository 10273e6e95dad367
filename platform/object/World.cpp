/*
 * Creates, activates, clones, searches and destroys trees of game objects, and runs the hooks of
 * their components. Objects are built unborn by NewObject, then BringToLife marks a whole set
 * active before its hooks run; UpdateActive handles later changes. Destroy only queues an id, and
 * FlushDestroys runs the closing hooks, unlinks and deletes. Hooks may call back into this code at
 * nearly any point, so flags are set before a hook is called, lists are indexed afresh, and state
 * is checked again afterwards.
 */
#include "platform/object/World.h"

#include "platform/object/TypeBuilder.h"

#include <algorithm>
#include <ranges>
#include <span>

namespace platform {

namespace {

enum class Walk { Descend, Skip, Stop };

// Visits `roots` in order and each one's descendants depth first, an object before its
// children and children in order. `visit` returns whether to go below the object, pass over
// its subtree, or stop the walk.
template <class Roots, class Visit> void DepthFirst(const Roots& roots, Visit&& visit) {
    using G = std::remove_pointer_t<std::ranges::range_value_t<Roots>>;
    // The stack is filled backwards so that its top is the next object in order. With roots A and
    // D, and A having children B and C, it holds D, A; popping A pushes C then B, and the visits
    // run A, B, C, D.
    PoolVector<G*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        G* o = stack.back();
        stack.pop_back();
        Walk next = visit(*o);
        if (next == Walk::Stop)
            return;
        if (next == Walk::Skip)
            continue;
        // Children are read after the visit, so the walk sees a child list as the visitor left it.
        const Transform& t = o->transform();
        for (int i = t.childCount(); i-- > 0;)
            stack.push_back(&t.GetChild(i)->gameObject());
    }
}

// The first active object that `match`es, depth first from `roots`.
template <class Match> GameObject* FirstActive(const std::vector<GameObject*>& roots, Match&& match) {
    GameObject* found = nullptr;
    DepthFirst(roots, [&](GameObject& o) {
        // Below an inactive object nothing is active in the hierarchy, so the whole subtree can be
        // passed over.
        if (!o.activeInHierarchy())
            return Walk::Skip;
        if (!match(o))
            return Walk::Descend;
        found = &o;
        return Walk::Stop;
    });
    return found;
}

} // namespace

World::World(Services* services, bool live) : services_(services), live_(live) {
    // Room for a busy scene's objects and a frame's destroys, so play does not grow the lists.
    if (live) {
        objects_.reserve(4096);
        roots_.reserve(512);
        pendingStart_.reserve(512);
        pendingDestroy_.reserve(256);
        destroyBatch_.reserve(256);
        deadObjects_.reserve(256);
        deadTree_.reserve(1024);
        deadComponents_.reserve(64);
        components_.Reserve(8192);
        updaters_.Reserve(2048);
        fixedUpdaters_.Reserve(512);
    }
}

World::~World() {
    // Deleting without hooks: the engine is going away, nothing may run any more.
    onComponentDestroyed = nullptr;
    // Both callbacks are cleared before the first object goes, so neither can be called during the
    // teardown.
    onComponentDeactivated = nullptr;
    // All links between transforms are cut before any deletion, because objects_ is not ordered by
    // parent and child and a transform would otherwise hold a pointer to one already deleted.
    for (auto& object : objects_) {
        object->transform_->children_.clear();
        object->transform_->parent_ = nullptr;
    }
    objects_.clear();
}

GameObject* World::NewObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* object = owned.get();
    // slot_ is the object's index in objects_. FlushDestroys relies on it to remove an object
    // without searching.
    object->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    // The Transform is attached first and so sits at index 0 of components_. CloneUnborn depends
    // on this when it starts its component loops at 1.
    AttachComponent(*object, std::move(transform));
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
    } else {
        AddRoot(*object);
    }
    return object;
}

GameObject* World::CreateUnborn(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    GameObject* object = NewObject(std::move(name), parent);
    BringToLife(*object);
    return object;
}

void World::BringToLife(GameObject& root) {
    GameObject* one = &root;
    BringToLife(std::span<GameObject* const>(&one, 1));
}

// Works in two passes, so a hook of the first object already finds the last one active. The
// depth-first order matters in the first pass too: a parent's activeInHierarchy_ must be settled
// before its children read it.
void World::BringToLife(std::span<GameObject* const> roots) {
    // First every object of the set is live and, where its parents allow, active...
    PoolVector<GameObject*> order;
    DepthFirst(roots, [&](GameObject& o) {
        o.live_ = true;
        Transform* parent = o.transform_->parent_;
        bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
        o.activeInHierarchy_ = live_ && !o.destroyPending_ && o.activeSelf_ && parentActive;
        order.push_back(&o);
        return Walk::Descend;
    });
    // ...then the hooks run, depth first. A hook may hide or destroy objects not yet reached.
    PoolVector<Ref<GameObject>> refs(order.begin(), order.end());
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.Get();
        if (!o || !o->activeInHierarchy_)
            continue;
        // The size and the active flag are read again on each turn, since a hook may add
        // components or hide the object. A component already activated by such a hook is not run
        // twice, thanks to the flags in ActivateComponent.
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
            ActivateComponent(*o->components_[i]);
    }
}

// Takes ownership and registers the component in the lists its type asks for. Registration comes
// before activation, so hooks run on a component that is already fully linked. On an active
// object, Awake and OnEnable run before this returns.
Component* World::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = &object;
    ++structureVersion_;
    object.components_.push_back(std::move(component));
    components_.Add(c);
    if (c->GetType().updates)
        updaters_.Add(c);
    if (c->GetType().fixedUpdates)
        fixedUpdaters_.Add(c);
    if (object.activeInHierarchy_)
        ActivateComponent(*c);
    return c;
}

// Recomputes whether the object and its subtree are active in the hierarchy and runs
// Awake / OnEnable / OnDisable where that changed.
void World::UpdateActive(GameObject& object) {
    Transform* parent = object.transform_->parent_;
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    // In an inert world live_ is false, so the result is always inactive and no Awake or OnEnable
    // follows.
    bool active = live_ && object.live_ && !object.destroyPending_ && object.activeSelf_ && parentActive;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        // Hooks may add components; index the list afresh each time.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (active)
                ActivateComponent(c);
            else
                DeactivateComponent(c);
            if (object.activeInHierarchy_ != active)
                return; // a hook flipped the object again; that call finished the job
        }
    }
    // The children are visited even when this object did not change, and each compares its own old
    // and new state. A child with activeSelf_ false stays inactive when its parent is shown.
    for (size_t i = 0; i < object.transform_->children_.size(); ++i)
        UpdateActive(object.transform_->children_[i]->gameObject());
}

void World::ActivateComponent(Component& c) {
    if (c.destroyPending_)
        return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that hides and shows its own object does not run a
        // second time.
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object; OnEnable then waits for the next activation.
        if (!c.gameObject_->activeInHierarchy_)
            return;
    }
    // enabledCalled_ pairs the hooks: OnEnable is not repeated until DeactivateComponent has
    // cleared the flag and run OnDisable.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        // A component switched off and on again before its Start is queued twice. RunPendingStarts
        // passes over the second entry because started_ is set by then.
        if (!c.started_)
            pendingStart_.push_back(&c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    // Called even if OnEnable never ran, so a disabled component on a hidden object is reported
    // too.
    if (onComponentDeactivated)
        onComponentDeactivated(c);
}

// Copies in two phases: first the whole structure, noting which old id became which new one, then
// the fields. A field may refer to an object that comes later in the tree, so its copy must exist
// before any field is copied. No hooks run; the caller finishes with BringToLife.
GameObject* World::CloneUnborn(const GameObject& source, Transform* parent) {
    struct Pair {
        const GameObject* from;
        GameObject* to;
    };
    PoolVector<Pair> pairs;
    // Handles of the source tree, sorted, with their copies: a flat map, no hashing.
    PoolVector<IdRemap::Entry> remap;

    // Structure first: objects, transforms and components, so every reference can be remapped.
    // The copies of the objects on the way down from the source, whose last one is the parent
    // of the next copy.
    PoolVector<Pair> ancestors;
    const GameObject* top = &source;
    DepthFirst(std::span<const GameObject* const>(&top, 1), [&](const GameObject& from) {
        // Drops finished branches until the top is the parent of this object. For A with children
        // B and D, and C below B, the list holds A, B, C when D arrives; C and B are popped and
        // the copy of D goes under the copy of A.
        while (!ancestors.empty() && ancestors.back().from->transform_ != from.transform_->parent_)
            ancestors.pop_back();
        Transform* under = ancestors.empty() ? parent : ancestors.back().to->transform_;
        GameObject* copy = NewObject(from.name_, under);
        copy->tag_ = from.tag_;
        copy->activeSelf_ = from.activeSelf_;
        Transform& t = *copy->transform_;
        t.SetLocalPosition(from.transform_->localPosition_);
        t.SetLocalRotation(from.transform_->localRotation_);
        t.SetLocalScale(from.transform_->localScale_);
        t.children_.reserve(from.transform_->children_.size());
        copy->components_.reserve(from.components_.size());
        remap.emplace_back(IdRemap::Key(from.Id()), copy->Id());
        remap.emplace_back(IdRemap::Key(from.transform_->Id()), t.Id());
        // Starts at 1, as NewObject has already made the Transform; its local values are copied
        // above. Adding the rest in source order keeps the indices equal in both objects, which
        // the field loop below needs.
        for (size_t i = 1; i < from.components_.size(); ++i) {
            const Component& c = *from.components_[i];
            Component* added = AttachComponent(*copy, c.GetType().create());
            added->enabled_ = c.enabled_;
            remap.emplace_back(IdRemap::Key(c.Id()), added->Id());
        }
        pairs.push_back({&from, copy});
        ancestors.push_back({&from, copy});
        return Walk::Descend;
    });
    // The entries were gathered in tree order, so they are sorted by key before IdRemap is built
    // on them.
    std::sort(remap.begin(), remap.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    const IdRemap ids(remap);
    for (const Pair& p : pairs)
        for (size_t i = 1; i < p.from->components_.size(); ++i) {
            const Component& from = *p.from->components_[i];
            Component& to = *p.to->components_[i];
            for (const FieldInfo& field : from.GetType().fields)
                field.copy(to, from, ids);
        }
    return pairs.front().to;
}

GameObject* World::Instantiate(const GameObject& source, Transform* parent, const Vec3* position) {
    GameObject* root = CloneUnborn(source, parent);
    // Placed before the hooks run, so Awake and OnEnable already see the final position.
    if (position)
        root->transform_->SetPosition(*position);
    BringToLife(*root);
    return root;
}

void World::Destroy(Object* target) {
    if (!target)
        return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        if (object->destroyPending_ || object->destroyRequested_)
            return;
        object->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyPending_ || dynamic_cast<Transform*>(c))
            return; // a Transform goes only with its object
    }
    // The id is queued, not the pointer, so an entry whose target is deleted in the meantime can
    // be recognised when the queue is worked off. A component may be queued twice; the later entry
    // is then skipped.
    pendingDestroy_.push_back(target->Id());
}

// Flags the whole subtree, so a later entry in the same batch for a child or one of its components
// is ignored, and ActivateComponent refuses to wake any of them.
void World::MarkDestroyed(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_)
        c->destroyPending_ = true;
    for (Transform* child : object.transform_->children_)
        MarkDestroyed(child->gameObject());
}

void World::DestroyImmediate(Object* target) {
    Destroy(target);
    // Works off the whole queue, not just this target. Called from a hook during a flush, it
    // returns at once and the running flush picks the target up in its next round.
    FlushDestroys();
}

void World::Unlink(Component& c) {
    components_.Remove(&c);
    if (c.GetType().updates)
        updaters_.Remove(&c);
    if (c.GetType().fixedUpdates)
        fixedUpdaters_.Remove(&c);
}

// Costs what is destroyed: each dead component leaves its slots in the hook lists at once, and
// the lists are compacted only when they have become sparse.
void World::FlushDestroys() {
    // A nested call must not touch the working lists the outer call is iterating over.
    if (flushing_)
        return;
    flushing_ = true;
    while (!pendingDestroy_.empty()) {
        destroyBatch_.clear();
        // Swapping empties the queue, so requests made by hooks collect there for another round of
        // the loop while this batch stays unchanged.
        destroyBatch_.swap(pendingDestroy_);
        deadObjects_.clear();
        deadComponents_.clear();
        for (ObjectId id : destroyBatch_) {
            Object* target = Object::Find(id);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                if (object->destroyPending_)
                    continue;
                // Hooks first, while everything is still in place.
                object->activeSelf_ = false;
                // With activeSelf_ false this deactivates the subtree and runs OnDisable while
                // objects and links are intact. The marking comes after it.
                UpdateActive(*object);
                MarkDestroyed(*object);
                deadObjects_.push_back(object);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                if (c->destroyPending_)
                    continue;
                DeactivateComponent(*c);
                c->destroyPending_ = true;
                deadComponents_.push_back(c);
            }
        }
        auto destroyHooks = [this](Component& c) {
            // Clearing the flag first limits OnDestroy to one call, even where a child and its
            // parent are both in deadObjects_ and the child is walked twice. A component that
            // never awoke gets no OnDestroy.
            if (c.awoken_) {
                c.awoken_ = false;
                c.OnDestroy();
            }
            if (onComponentDestroyed)
                onComponentDestroyed(c);
        };
        DepthFirst(deadObjects_, [&](GameObject& o) {
            for (size_t i = 0; i < o.components_.size(); ++i)
                destroyHooks(*o.components_[i]);
            return Walk::Descend;
        });
        for (Component* c : deadComponents_)
            destroyHooks(*c);

        // Unlink, then delete.
        ++structureVersion_;
        // pendingStart_ holds plain pointers, so entries of dead components must go before the
        // deletions below.
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyPending_; });
        for (Component* c : deadComponents_) {
            // Unlink needs the component alive; erasing its owner from the list afterwards deletes
            // it.
            Unlink(*c);
            auto& list = c->gameObject_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
        }
        for (GameObject* object : deadObjects_) {
            Transform* parent = object->transform_->parent_;
            if (parent)
                std::erase(parent->children_, object->transform_);
            else
                RemoveRoot(*object);
            object->transform_->parent_ = nullptr;
            deadTree_.clear();
            // The subtree is gathered before the child lists are cleared, because the walk depends
            // on those lists.
            DepthFirst(std::span<GameObject* const>(&object, 1), [&](GameObject& o) {
                deadTree_.push_back(&o);
                return Walk::Descend;
            });
            for (GameObject* o : deadTree_) {
                o->transform_->children_.clear();
                for (const auto& c : o->components_)
                    Unlink(*c);
            }
            for (GameObject* o : deadTree_) {
                size_t slot = o->slot_;
                // Moves the last object into the gap instead of shifting the rest. Removing b from
                // a, b, c, d gives a, d, c, and d gets slot 1. This gives up creation order in
                // objects_.
                objects_[slot].swap(objects_.back());
                objects_[slot]->slot_ = slot;
                objects_.pop_back();
            }
        }
    }
    // Compacting moves entries, which would make a hook pass under way skip some of them, so it
    // waits for a flush outside every pass.
    if (passes_ == 0) {
        components_.CompactIfSparse();
        updaters_.CompactIfSparse();
        fixedUpdaters_.CompactIfSparse();
    }
    flushing_ = false;
}

void World::DestroyScene() {
    // Destroy only queues, so roots_ does not change under this loop; the roots are removed in the
    // flush.
    for (GameObject* root : roots_)
        if (!root->persistent_)
            Destroy(root);
    FlushDestroys();
}

void World::MarkPersistent(GameObject& object) {
    // DestroyScene checks the flag on roots alone, so a persistent object has to be one.
    if (object.transform_->parent_)
        object.transform_->SetParent(nullptr, true);
    object.persistent_ = true;
}

void World::AddRoot(GameObject& object) {
    roots_.push_back(&object);
}
void World::RemoveRoot(GameObject& object) {
    // From the back: what goes is mostly what came last (effects, segments).
    for (size_t i = roots_.size(); i-- > 0;)
        if (roots_[i] == &object) {
            // Erasing keeps the order of the other roots, which decides what the searches find
            // first.
            roots_.erase(roots_.begin() + static_cast<long>(i));
            return;
        }
}

// A name with a slash is a path: for "Level/Door/Handle" an active root named Level is asked for
// "Door/Handle". If that fails, the next root of the same name is tried. A plain name matches at
// any depth.
GameObject* World::Find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        for (GameObject* root : roots_)
            if (root->activeInHierarchy_ && root->name_ == first)
                if (Transform* t = root->transform_->Find(name.substr(slash + 1)))
                    if (t->gameObject().activeInHierarchy_)
                        return &t->gameObject();
        return nullptr;
    }
    return FirstActive(roots_, [name](const GameObject& o) { return o.name_ == name; });
}

// Appends in depth-first order and does not clear out first.
void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    DepthFirst(roots_, [&](GameObject& o) {
        if (!o.activeInHierarchy_)
            return Walk::Skip;
        if (o.tag_ == tag)
            out.push_back(&o);
        return Walk::Descend;
    });
}

GameObject* World::FindWithTag(std::string_view tag) const {
    return FirstActive(roots_, [tag](const GameObject& o) { return o.tag_ == tag; });
}

Component* World::FindComponent(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    DepthFirst(roots_, [&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy_)
            return Walk::Skip;
        found = o.GetComponent(type);
        return found ? Walk::Stop : Walk::Descend;
    });
    return found;
}

void World::RunPendingStarts() {
    // Start may create objects whose Start is due too: loop until none is left.
    while (!pendingStart_.empty()) {
        PoolVector<Component*> batch;
        // Start may queue more components, so the batch is taken out first and the queue is free
        // to grow.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component disabled before its Start is dropped here. Enabling it again queues it
            // anew, since started_ is still false.
            if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled())
                continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Passes index the list afresh: hooks may append components (they run from the next pass),
// and a destroy at once may shorten it.
template <class List, class Hook> void World::EachEnabled(List& list, bool startedOnly, Hook&& hook) {
    ++passes_;
    // The count is taken once, so components added by a hook wait for the next pass; the second
    // test in the loop covers a list that became shorter.
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        // A slot is null once its component has been unlinked. enabledCalled_ is tested for each
        // entry in turn, so a component disabled by an earlier hook is left out of the same pass.
        if (c && (c->started_ || !startedOnly) && c->enabledCalled_ && !c->destroyPending_)
            hook(*c);
    }
    --passes_;
}

void World::RunFixedUpdate() {
    EachEnabled(fixedUpdaters_, true, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    EachEnabled(updaters_, true, [](Component& c) { c.Update(); });
}

void World::BroadcastApplicationPause(bool paused) {
    // Passes false for startedOnly, so enabled components still waiting for Start are told as
    // well.
    EachEnabled(components_, false, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastApplicationQuit() {
    EachEnabled(components_, false, [](Component& c) { c.OnApplicationQuit(); });
}

} // namespace platform
