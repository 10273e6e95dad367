/*
 * Moves each layer of a controller through its states, gathers the events passed on the way,
 * writes the resulting pose and then calls the event handlers. Advance drives this order, and
 * binds the curves first whenever bound_ is false. The per-layer, per-parameter and per-trigger
 * arrays are sized from the controller and share its indices, so a position found in the
 * controller is used in them directly. Play and the setters change only this playback state, which
 * the next step turns into a pose. Gathered events are raw pointers into the controller's data, so
 * that data has to outlive the step.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Services.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Once the limit is reached, the last state entered stays current and the rest of the frame's time
// is dropped.
constexpr int kMaxHopsPerStep = 8;   // end transitions taken in one step (zero-length cycles end here)
constexpr int kMaxLoopsPerStep = 16; // loops of a looping state scanned for events in one step

std::string Quoted(std::string_view s) {
    return std::string("\"").append(s).append("\"");
}

// The time within the clip: looping states wrap into [0, length).
double ClipTime(const AnimatorState& state, double time) {
    // StepLayer has already clamped the time of a non-looping state, so it can be exactly the
    // length and the last pose is held instead of wrapping to the first.
    if (!state.loops())
        return time;
    double length = state.length();
    double t = std::fmod(time, length);
    // fmod keeps the sign of the time, which is negative after playing backwards past the start:
    // with length 2, -0.5 gives -0.5 and then 1.5.
    return t < 0 ? t + length : t;
}

} // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    // The operations take a single string, while Play itself has three parameters, so the Named
    // forms stand in. FireEvents looks operations up by these names.
    t.PLATFORM_PROPERTY(controller, SetController)
        .PLATFORM_FIELD(unscaledTime)
        .Operation("Play", &Animator::PlayNamed)
        .Operation("SetTrigger", &Animator::SetTriggerNamed)
        .Operation("ResetTrigger", &Animator::ResetTriggerNamed);
}

PLATFORM_REGISTER(Animator)

void Animator::OnEnable() {
    services().Get<Animation>().Add(*this);
}

void Animator::OnDisable() {
    // Only unregisters. The states, times, parameters and triggers are left alone, so play goes on
    // from the same point when the animator is enabled again.
    services().Get<Animation>().Remove(*this);
}

// --- controller ------------------------------------------------------------------------

void Animator::SetController(AssetRef<AnimatorController> controller) {
    // Setting the controller already in use does not restart it.
    if (controller == controller_)
        return;
    controller_ = std::move(controller);
    layers_.clear();
    floats_.clear();
    triggers_.clear();
    // The old bindings stay until the next Advance replaces them. pending_ is also left alone,
    // because this may be called from a handler while FireEvents is still walking it.
    bound_ = false;
    if (!controller_)
        return;
    for (const AnimatorLayer& layer : controller_->layers)
        layers_.push_back({layer.defaultState, 0, true});
    for (const FloatParameter& p : controller_->parameters)
        floats_.push_back(p.defaultValue);
    triggers_.assign(controller_->triggers.size(), 0);
}

// Flattens the curves of all layers and states into bindings_. Each state gets a range there, and
// layerStates_ gives the index of a layer's first range, so Apply finds a state's curves without
// searching. A curve that cannot be bound is reported and left out, and the others still play.
void Animator::Bind() {
    bindings_.clear();
    stateBindings_.clear();
    layerStates_.clear();
    size_t events = 0;
    for (const AnimatorLayer& layer : controller_->layers) {
        layerStates_.push_back(static_cast<uint32_t>(stateBindings_.size()));
        for (const AnimatorState& state : layer.states) {
            auto begin = static_cast<uint32_t>(bindings_.size());
            if (state.clip) {
                events += state.clip->events.size();
                for (const AnimationCurve& curve : state.clip->curves) {
                    CurveBinding binding;
                    std::string error;
                    if (BindCurve(curve, transform(), binding, error))
                        bindings_.push_back(binding);
                    else
                        Report("state " + Quoted(state.name) + ": " + error);
                }
            }
            // Pushed for empty states too, with begin equal to end, since Apply counts on one
            // range per state.
            stateBindings_.push_back({begin, static_cast<uint32_t>(bindings_.size())});
        }
    }
    pending_.reserve(std::max<size_t>(8, 2 * events)); // grows further only for unusual steps
    bound_ = true;
}

// --- playback --------------------------------------------------------------------------

void Animator::Enter(Playback& playback, const AnimatorState& state, int stateIndex, double time) {
    playback.state = stateIndex;
    // Looping states keep the time unwrapped so that loops can be counted. With length 2, entering
    // at 3 stays 3 when looping, halfway through the second loop, and becomes 2 otherwise.
    playback.time = state.loops() ? time : std::clamp(time, 0.0, static_cast<double>(state.length()));
    // Makes the next move include an event lying exactly at the entry time.
    playback.entered = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play"))
        return;
    const AnimatorLayer& l = controller_->layers[layer];
    int index = l.FindState(stateName);
    if (index < 0) {
        Report("Play: no state " + Quoted(stateName) + " on layer " + std::to_string(layer));
        return;
    }
    const AnimatorState& state = l.states[index];
    Enter(layers_[layer], state, index, static_cast<double>(normalizedTime) * state.length());
}

void Animator::PlayNamed(const std::string& stateName) {
    // Checking layer 0 covers both a missing controller and one without layers.
    if (!CheckLayer(0, "Play"))
        return;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].FindState(stateName) >= 0) {
            Play(stateName, static_cast<int>(i));
            return;
        }
    Report("Play: no state " + Quoted(stateName) + " on any layer");
}

void Animator::SetTrigger(std::string_view name) {
    int index = controller_ ? controller_->FindTrigger(name) : -1;
    if (index < 0)
        Report("SetTrigger: no transition uses the trigger " + Quoted(name));
    else
        triggers_[index] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    int index = controller_ ? controller_->FindTrigger(name) : -1;
    if (index < 0)
        Report("ResetTrigger: no transition uses the trigger " + Quoted(name));
    else
        triggers_[index] = 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0)
        Report("SetFloat: no parameter " + Quoted(name));
    else
        floats_[index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Report("GetFloat: no parameter " + Quoted(name));
        return 0;
    }
    return floats_[index];
}

// --- queries ---------------------------------------------------------------------------

bool Animator::IsInState(int layer, std::string_view stateName) const {
    if (!CheckLayer(layer, "IsInState"))
        return false;
    const AnimatorLayer& l = controller_->layers[layer];
    int current = layers_[layer].state;
    // Compared before the lookup, so the search for an unknown name runs only when the answer is
    // already false.
    if (current >= 0 && l.states[current].name == stateName)
        return true;
    if (l.FindState(stateName) < 0)
        Report("IsInState: no state " + Quoted(stateName) + " on layer " + std::to_string(layer));
    return false;
}

const std::string& Animator::CurrentStateName(int layer) const {
    // Gives the empty result something lasting to refer to. Otherwise the returned reference
    // points into the controller and is good only while that controller is alive.
    static const std::string kNone;
    if (!CheckLayer(layer, "CurrentStateName") || layers_[layer].state < 0)
        return kNone;
    return controller_->layers[layer].states[layers_[layer].state].name;
}

float Animator::NormalizedTime(int layer) const {
    if (!CheckLayer(layer, "NormalizedTime") || layers_[layer].state < 0)
        return 0;
    const AnimatorState& state = controller_->layers[layer].states[layers_[layer].state];
    return state.length() > 0 ? static_cast<float>(layers_[layer].time / state.length()) : 0;
}

// --- the step --------------------------------------------------------------------------

void Animator::Advance(float seconds) {
    if (!controller_)
        return;
    // Without this reference, a handler that sets another controller could free the events and
    // states that pending_ still points to.
    AssetRef<AnimatorController> keep = controller_; // handlers may change the controller
    if (!bound_)
        Bind();
    pending_.clear();
    for (int i = 0; i < layerCount(); ++i)
        StepLayer(i, seconds);
    // Used triggers are cleared only after all layers have stepped, so one trigger can cause a
    // transition in several layers in the same step. Clearing before FireEvents lets a trigger set
    // by a handler last until the next step.
    for (uint8_t& trigger : triggers_)
        if (trigger == 2)
            trigger = 0;
    Apply();
    FireEvents();
}

// Takes at most one trigger transition, then spends the step's time, passing through "on end"
// states for as long as time is left over.
void Animator::StepLayer(int layerIndex, double seconds) {
    const AnimatorLayer& layer = controller_->layers[layerIndex];
    Playback& p = layers_[layerIndex];
    if (p.state < 0)
        return;
    // A negative source also matches when the target is already current, which restarts that
    // state.
    for (const TriggerTransition& t : layer.transitions)
        if (triggers_[t.trigger] != 0 && (t.from < 0 || t.from == p.state)) {
            triggers_[t.trigger] = 2;
            Enter(p, layer.states[t.to], t.to, 0);
            break;
        }

    double remaining = seconds;
    for (int hop = 0; hop < kMaxHopsPerStep; ++hop) {
        const AnimatorState& state = layer.states[p.state];
        double speed = state.speed * (state.speedParameter >= 0 ? floats_[state.speedParameter] : 1.0f);
        double delta = remaining * speed;
        // Returning before the entered flag is cleared means an event at the entry time still
        // fires once the state really moves.
        if (delta == 0)
            return; // held: the pose stays, nothing is crossed
        double length = state.length();
        double from = p.time;
        double target = from + delta;
        double to = state.loops() ? target : std::clamp(target, 0.0, length);
        // Uses the clamped time, so a state resting at its end gives an empty span and does not
        // repeat its last event.
        CollectEvents(state, from, to, delta > 0, p.entered);
        p.entered = false;
        p.time = to;
        // Reaching the length exactly counts as ending, so the next state is entered in this step
        // even with no time left.
        if (delta < 0 || state.loops() || state.onEnd < 0 || target < length)
            return;
        // Converts the overshoot back to seconds, since the next state may run at another speed.
        // With length 1, time 0.9, speed 2 and 0.3 seconds, the target is 1.5, the overshoot 0.5
        // and 0.25 seconds remain.
        remaining = (target - length) / speed; // the frame's time left after the end
        Enter(p, layer.states[state.onEnd], state.onEnd, 0);
        if (remaining <= 0)
            return;
    }
}

// Appends the events between two unwrapped times in the order they are met. With length 2, moving
// from 1.5 to 4.5 visits loops 0 to 2, so an event at 0.5 is tested at 0.5, 2.5 and 4.5 and is
// added twice.
void Animator::CollectEvents(const AnimatorState& state, double from, double to, bool forward,
                             bool includeFrom) {
    if (!state.clip || state.clip->events.empty())
        return;
    const std::vector<AnimationEvent>& events = state.clip->events;
    double length = state.length();
    long firstLoop = 0, lastLoop = 0;
    if (state.loops()) {
        // floor, unlike a plain cast, also gives the right loop for negative times: with length 2,
        // -0.5 lies in loop -1.
        firstLoop = static_cast<long>(std::floor(from / length));
        lastLoop = static_cast<long>(std::floor(to / length));
        long span = forward ? lastLoop - firstLoop : firstLoop - lastLoop;
        if (span > kMaxLoopsPerStep) {
            // Drops the oldest loops and keeps those nearest the new time. Forwards from loop 0 to
            // 20, scanning starts at loop 4, its start included. Backwards it starts at the end of
            // the first kept loop, excluded because that instant is time 0 of the loop after it.
            firstLoop = forward ? lastLoop - kMaxLoopsPerStep : lastLoop + kMaxLoopsPerStep;
            from = firstLoop * length + (forward ? 0.0 : length);
            includeFrom = forward;
        }
    }
    auto crossed = [&](double at) {
        if (forward)
            return (includeFrom ? at >= from : at > from) && at <= to;
        return (includeFrom ? at <= from : at < from) && at >= to;
    };
    // The last loop is itself scanned, so the exit test comes after the body. A non-looping state
    // makes a single pass with base 0.
    for (long loop = firstLoop;; loop += forward ? 1 : -1) {
        double base = loop * length;
        size_t n = events.size();
        for (size_t k = 0; k < n; ++k) {
            const AnimationEvent& e = events[forward ? k : n - 1 - k];
            if (crossed(base + e.time))
                pending_.push_back({&e, &state});
        }
        if (loop == lastLoop)
            break;
    }
}

void Animator::Apply() {
    for (int i = 0; i < layerCount(); ++i) {
        const Playback& p = layers_[i];
        if (p.state < 0)
            continue;
        const AnimatorState& state = controller_->layers[i].states[p.state];
        // With three states in the first layer, the second layer's ranges start at 3 and its state
        // 1 uses range 4.
        auto [begin, end] = stateBindings_[layerStates_[i] + p.state];
        float time = static_cast<float>(ClipTime(state, p.time));
        for (uint32_t b = begin; b < end; ++b)
            ApplyCurve(bindings_[b], time);
    }
}

void Animator::FireEvents() {
    GameObject& object = gameObject();
    for (size_t i = 0; i < pending_.size(); ++i) {
        PendingEvent e = pending_[i];
        bool received = false;
        // Handlers may add components: index the list afresh each time.
        for (size_t c = 0; c < object.components().size(); ++c) {
            Component& target = *object.components()[c];
            const OperationInfo* op = target.GetType().FindOperation(e.event->operation);
            if (!op)
                continue;
            // Set before the call, so a handler that fails is reported for its own error and not
            // also as a missing operation.
            received = true;
            std::string error;
            if (!op->invoke(target, e.event->argument, error))
                Report("state " + Quoted(e.state->name) + ", event " + e.event->operation + ": " + error);
        }
        if (!received)
            Report("state " + Quoted(e.state->name) + ": no component here has the operation " +
                   e.event->operation + " for its event");
    }
}

// --- reporting -------------------------------------------------------------------------

bool Animator::CheckLayer(int layer, const char* operation) const {
    if (!controller_) {
        Report(std::string(operation) + ": no controller");
        return false;
    }
    if (layer < 0 || layer >= layerCount()) {
        Report(std::string(operation) + ": no layer " + std::to_string(layer) + " (the controller has " +
               std::to_string(layerCount()) + ")");
        return false;
    }
    return true;
}

void Animator::Report(const std::string& message) const {
    // Compares whole messages, so a problem met on every frame is logged once. The list is kept
    // when the controller changes.
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end())
        return;
    reported_.push_back(message);
    services().Get<Log>().Error("Animator on \"" + gameObject().name() + "\": " + message);
}

} // namespace platform
