#pragma once
// Component: a piece of behaviour or data attached to a GameObject.
//
// Hooks run only while the component is enabled and its object is active in the hierarchy,
// except Awake, which runs once when the object is first active (at creation, or at the first
// activation of an object created inactive), and OnDestroy, which runs for every awoken
// component. Their order within a frame is listed at Engine::Frame (platform/engine/Engine.h).

#include "platform/object/Ref.h"
#include "platform/object/Reflection.h"
#include "platform/object/Routine.h"
#include "platform/object/Services.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct PointerEvent;

class Component : public Object {
public:
    ~Component() override;

    virtual const TypeInfo& GetType() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The engine itself, for what only it does (launch flags, reporting a failure, quitting);
    // the caller includes platform/engine/Engine.h.
    Engine& engine() const;
    // The engine's subsystems by type (services().Get<platform::Time>()): how every component,
    // of the engine or of the game, reaches the clock, the input, the scenes and the rest.
    Services& services() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Delayed calls of an operation of this component by its reflected name, in scaled time.
    // They wait while the time scale is 0 and are dropped when the component is destroyed.
    void Invoke(std::string_view operation, float delaySeconds);
    void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke(); // every pending call of this component
    bool IsInvoking(std::string_view operation) const;

    // Routines owned by this component (see platform/object/Routine.h); they stop when it is
    // destroyed or its object goes inactive.
    unsigned long StartRoutine(Routine routine);
    void StopRoutine(unsigned long id);
    void StopAllRoutines();

    // After a field was written from outside the game (a script's set): empty when the fields
    // still hold the component's invariants, else what is wrong, and the writer undoes the write.
    virtual std::string CheckFields() const { return {}; }

    // --- hooks -------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnBecameInvisible() {}
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    virtual void OnPointerClick(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    // Indices in the world's lists of every component, of those with Update and of those with
    // FixedUpdate.
    std::uint32_t allSlot_ = 0, updateSlot_ = 0, fixedUpdateSlot_ = 0;
};

} // namespace platform
