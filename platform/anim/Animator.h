#pragma once
// Animator: plays the states of an AnimatorController on its object and the object's children.
//
// Each layer is in one state at a time. At frame step 6 (the Animation service) every enabled
// Animator on an active object advances by the frame's scaled time, or unscaled time when
// `unscaledTime` is set; per layer, in layer order:
//   1. the first trigger transition of the layer whose trigger is set and whose source is the
//      current state (or any state) enters its target from the start and uses up the trigger;
//   2. the state's time moves by seconds x its speed x its speed parameter. 0 holds; negative
//      plays backwards. A looping state wraps; a non-looping one stops at 0 and at its length,
//      and when it reaches its length playing forwards its "on end" state is entered, carrying
//      the rest of the frame's time (backwards, it holds at 0 and takes no transition);
// then every layer writes its state's curves (later layers last), then the events crossed fire.
//
// Events fire once per crossing in the direction of play: forwards those in (previous, now],
// backwards those in [now, previous), across every loop wrap. The first move after a state is
// entered (by Play, a transition, or the default state at the start) includes its entry time,
// so an event at 0 fires when the state is played from 0, once time actually moves. Events go,
// in time order and after the curves, to every component of this object that has the named
// operation (disabled ones too); all events crossed in a step fire even when a handler plays
// another state. At most 16 loops of a looping state are scanned per step.
//
// Names that do not exist (states, layers, parameters, triggers) are reported to the engine's
// log once per animator and name, and the call does nothing.

#include "platform/anim/CurveBinding.h"
#include "platform/object/TypeBuilder.h"
#include "platform/system/Pool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class AnimatorController;
struct AnimationEvent;
struct AnimatorState;

class Animator final : public Component {
    PLATFORM_COMPONENT(Animator)
public:
    static void Describe(TypeBuilder<Animator>& t);

    bool unscaledTime = false; // advance by the unscaled frame time, so it runs at time scale 0

    // --- controller --------------------------------------------------------------------
    const AssetRef<AnimatorController>& controller() const { return controller_; }
    // Starts over from the new controller: default states from their start, parameters at their
    // defaults, no trigger set. Curves are bound to their objects again at the next step.
    void SetController(AssetRef<AnimatorController> controller);
    // Binds the curves again at the next step (after animated children were added or renamed).
    void Rebind() { bound_ = false; }

    // --- playback ----------------------------------------------------------------------
    // Enters the state now, at `normalizedTime` x its length (clamped to 0..1 unless it loops).
    // Its pose is written at the next step.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Sets a trigger; it stays set until a transition uses it at a step, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const; // 0 when there is no such parameter

    // --- queries -----------------------------------------------------------------------
    bool IsInState(int layer, std::string_view stateName) const;
    const std::string& CurrentStateName(int layer) const; // "" when there is none
    // Time in the current state over its length: 0 at the start, 1 at the end; a looping state
    // counts its loops (2.25 is a quarter into the third). 0 for an empty state.
    float NormalizedTime(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Animation;

    struct Playback {
        int state = -1;
        double time = 0;     // seconds into the state; looping states count on past their length
        bool entered = true; // no move yet since the state was entered
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimatorState* state;
    };

    // One step by `seconds` of this animator's time (see the top of this file).
    void Advance(float seconds);
    void StepLayer(int layer, double seconds);
    void CollectEvents(const AnimatorState& state, double from, double to, bool forward, bool includeFrom);
    void Bind();
    void Apply();
    void FireEvents();
    void Enter(Playback& playback, const AnimatorState& state, int stateIndex, double time);
    bool CheckLayer(int layer, const char* operation) const;
    void Report(const std::string& message) const;

    // Reflected forms: Play finds the state on the first layer that has it.
    void PlayNamed(const std::string& stateName);
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }

    AssetRef<AnimatorController> controller_;
    PoolVector<Playback> layers_;
    PoolVector<float> floats_;
    PoolVector<uint8_t> triggers_; // 0 clear, 1 set, 2 used at this step
    bool bound_ = false;
    PoolVector<CurveBinding> bindings_;
    PoolVector<std::pair<uint32_t, uint32_t>> stateBindings_; // per state: [begin, end) in bindings_
    PoolVector<uint32_t> layerStates_;                        // per layer: its first state there
    PoolVector<PendingEvent> pending_;
    mutable std::vector<std::string> reported_;
};

} // namespace platform
