/*
 * Turns the JSON text of a controller into an AnimatorController in which speed parameters, end
 * states and transitions refer to each other by index instead of by name. ParseController reads
 * the parameters first and then the layers; a layer reads its states, links their end states,
 * picks the default and reads its transitions last. That order matters, because the later parts
 * look up names that the earlier ones have stored. The first error stops the whole read, and
 * ParseController puts the place in front of the message.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimJson.h"
#include "platform/scene/Json.h"
#include "platform/system/Result.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

bool ReadParameters(const Json& json, AnimatorController& controller, std::string& error) {
    if (!json.is_object())
        return Failure(error,
                       "\"parameters\" expects an object of name: default value, got " + Excerpt(json));
    for (const auto& item : json.items()) {
        // Tested as a float because that is what is stored: a number such as 1e300 is finite as a
        // double but does not fit here.
        if (!item.value().is_number() || !std::isfinite(item.value().get<float>()))
            return Failure(error, "parameter " + Quoted(item.key()) + " expects a number, got " +
                                      Excerpt(item.value()));
        controller.parameters.push_back({item.key(), item.value().get<float>()});
    }
    return true;
}

// Fills in one state except for its end state. That name goes back through onEnd as text, since it
// may belong to a state further down the list. The speed parameter can be resolved at once because
// the parameters are read before the layers.
bool ReadState(const Json& json, const std::string& where, const ClipSource& clips,
               AnimatorController& controller, AnimatorState& state, std::string& onEnd, std::string& error) {
    if (!json.is_object())
        return Failure(error, "a state is an object, got " + Excerpt(json));
    if (!OnlyKeys(json, {"name", "clip", "speed", "speedParameter", "onEnd"}, error))
        return false;
    if (!ReadString(json, "name", true, state.name, error))
        return false;
    if (state.name.empty())
        return Failure(error, "a state needs a name");
    // A clip is either a path, fetched through the clip source, or an object with the clip written
    // in place. Without the key the state stays empty, with length 0.
    if (json.contains("clip")) {
        const Json& clip = json["clip"];
        if (clip.is_string()) {
            std::string clipPath = clip.get<std::string>();
            if (!clips)
                return Failure(error, "state " + Quoted(state.name) + ": clip " + Quoted(clipPath) +
                                          " names a file, and there is no resource layer to load it");
            std::string clipError;
            state.clip = clips(clipPath, clipError);
            if (!state.clip)
                return Failure(error, "state " + Quoted(state.name) + ": " + clipError);
        } else {
            auto inlineClip = ClipFromJson(clip, "state " + Quoted(state.name) + ", clip");
            if (!inlineClip.Ok())
                return Failure(error, inlineClip.error);
            inlineClip.value->path = where + ", state " + Quoted(state.name); // names it in messages
            state.clip = std::move(inlineClip.value);
        }
    }
    if (json.contains("speed")) {
        if (!json["speed"].is_number() || !std::isfinite(json["speed"].get<float>()))
            return Failure(error, "state " + Quoted(state.name) + ": \"speed\" expects a number, got " +
                                      Excerpt(json["speed"]));
        state.speed = json["speed"].get<float>();
    }
    std::string parameter;
    if (!ReadString(json, "speedParameter", false, parameter, error))
        return false;
    // A missing key and an empty string both leave the index at -1, so the state's own speed is
    // used alone.
    if (!parameter.empty()) {
        state.speedParameter = controller.FindParameter(parameter);
        if (state.speedParameter < 0)
            return Failure(error, "state " + Quoted(state.name) + ": speed parameter " + Quoted(parameter) +
                                      " is not among the \"parameters\"");
    }
    if (!ReadString(json, "onEnd", false, onEnd, error))
        return false;
    // This has to come after the clip is read, as loops() asks the clip. StepLayer never follows
    // the end link of a looping state, so the link would do nothing.
    if (!onEnd.empty() && state.loops())
        return Failure(error,
                       "state " + Quoted(state.name) + " loops, so it never ends: \"onEnd\" cannot apply");
    return true;
}

bool ReadTransition(const Json& json, AnimatorController& controller, AnimatorLayer& layer,
                    TriggerTransition& transition, std::string& error) {
    if (!json.is_object())
        return Failure(error, "a transition is an object, got " + Excerpt(json));
    if (!OnlyKeys(json, {"trigger", "from", "to"}, error))
        return false;
    std::string trigger, from, to;
    if (!ReadString(json, "trigger", true, trigger, error) || !ReadString(json, "from", false, from, error) ||
        !ReadString(json, "to", true, to, error))
        return false;
    if (trigger.empty())
        return Failure(error, "a transition needs a trigger name");
    transition.trigger = controller.FindTrigger(trigger);
    // Triggers are not declared anywhere: the first transition naming one adds it to the
    // controller's list. Layers share that list, so two layers that both use "Open" get the same
    // index, and one SetTrigger can move both.
    if (transition.trigger < 0) {
        transition.trigger = static_cast<int>(controller.triggers.size());
        controller.triggers.push_back(trigger);
    }
    transition.from = from.empty() ? -1 : layer.FindState(from);
    // FindState also gives -1 for a name it does not find, which would read as any state. Without
    // this test a misspelt source would match every state.
    if (!from.empty() && transition.from < 0)
        return Failure(error,
                       "transition on " + Quoted(trigger) + ": no state " + Quoted(from) + " to go from");
    transition.to = layer.FindState(to);
    if (transition.to < 0)
        return Failure(error, "transition on " + Quoted(trigger) + ": no state " + Quoted(to) + " to go to");
    return true;
}

bool ReadLayer(const Json& json, const std::string& where, const ClipSource& clips,
               AnimatorController& controller, AnimatorLayer& layer, std::string& error) {
    if (!json.is_object())
        return Failure(error, "a layer is an object, got " + Excerpt(json));
    if (!OnlyKeys(json, {"name", "default", "states", "transitions"}, error))
        return false;
    if (!ReadString(json, "name", false, layer.name, error))
        return false;
    // Checked up front because the loops below would also walk the values of an object.
    for (const char* list : {"states", "transitions"})
        if (json.contains(list) && !json[list].is_array())
            return Failure(error, std::string("\"") + list + "\" expects a list, got " + Excerpt(json[list]));

    // Runs parallel to layer.states: entry i is the name of the end state of state i, or empty.
    std::vector<std::string> onEnds;
    if (json.contains("states"))
        for (const Json& item : json["states"]) {
            AnimatorState state;
            std::string onEnd;
            if (!ReadState(item, where, clips, controller, state, onEnd, error))
                return false;
            // FindState returns the first match, so a second state of the same name could not be
            // reached by name.
            if (layer.FindState(state.name) >= 0)
                return Failure(error, "two states are named " + Quoted(state.name));
            layer.states.push_back(std::move(state));
            onEnds.push_back(std::move(onEnd));
        }
    // A second pass, so that a state can name one listed after it. For the states Open, with
    // "onEnd" set to Idle, and Idle, the names are {"Idle", ""} and states[0].onEnd becomes 1.
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (onEnds[i].empty())
            continue;
        layer.states[i].onEnd = layer.FindState(onEnds[i]);
        if (layer.states[i].onEnd < 0)
            return Failure(error, "state " + Quoted(layer.states[i].name) + ": no state " +
                                      Quoted(onEnds[i]) + " to go to at its end");
    }

    std::string defaultState;
    if (!ReadString(json, "default", false, defaultState, error))
        return false;
    if (!defaultState.empty()) {
        layer.defaultState = layer.FindState(defaultState);
        if (layer.defaultState < 0)
            return Failure(error, "no state " + Quoted(defaultState) + " to start in");
    } else if (!layer.states.empty()) {
        // Without a named default the first state listed is the start. A layer without states
        // keeps -1.
        layer.defaultState = 0;
    }

    if (json.contains("transitions"))
        for (const Json& item : json["transitions"]) {
            TriggerTransition transition;
            if (!ReadTransition(item, controller, layer, transition, error))
                return false;
            layer.transitions.push_back(transition);
        }
    return true;
}

} // namespace

// An exact, case-sensitive match, scanned from the front. End links, transitions and the
// animator's playback all hold this position, so the order of states must not change after
// loading.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The index also addresses the animator's own trigger array, which has one entry for each name
// here.
int AnimatorController::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == name)
            return static_cast<int>(i);
    return -1;
}

Result<std::shared_ptr<AnimatorController>> ParseController(const std::string& text, const std::string& path,
                                                            const ClipSource& clips) {
    using R = Result<std::shared_ptr<AnimatorController>>;
    Json json;
    std::string error;
    if (!ParseJson(text, json, error))
        return R::Fail(At(path, error));
    if (!json.is_object())
        return R::Fail(At(path, "a controller is an object, got " + Excerpt(json)));
    if (!OnlyKeys(json, {"parameters", "layers"}, error))
        return R::Fail(At(path, error));
    auto controller = std::make_shared<AnimatorController>();
    if (json.contains("parameters") && !ReadParameters(json["parameters"], *controller, error))
        return R::Fail(At(path, error));
    // At least one layer is required, so layer 0, the default of Animator::Play, exists in any
    // controller read here.
    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty())
        return R::Fail(At(path, "\"layers\" expects a non-empty list of layers"));
    for (size_t i = 0; i < json["layers"].size(); ++i) {
        // Serves as the prefix of errors and as part of the name given to inline clips: the path
        // "Door" gives "Door, layer 0".
        std::string where = (path.empty() ? "" : path + ", ") + "layer " + std::to_string(i);
        AnimatorLayer layer;
        if (!ReadLayer(json["layers"][i], where, clips, *controller, layer, error))
            return R::Fail(where + ": " + error);
        controller->layers.push_back(std::move(layer));
    }
    return R::Success(std::move(controller));
}

} // namespace platform
