#pragma once
// AnimatorController: the layers of states an Animator plays, their float parameters and the
// transitions between them. Immutable once loaded (".controller.json"; format in
// platform/anim/README.md).

#include "platform/anim/AnimationClip.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip; // null: an empty state (length 0, nothing applied)
    float speed = 1;              // playback speed; negative plays backwards
    int speedParameter = -1;      // index of a float parameter multiplied in, or -1
    int onEnd = -1;               // state of the same layer entered when a forward play ends, or -1

    float length() const { return clip ? clip->length : 0; } // seconds
    bool loops() const { return clip && clip->loop; }
};

// When `trigger` is set and the layer is in state `from` (-1: any state), enter `to` from its start.
struct TriggerTransition {
    int trigger = 0; // index in AnimatorController::triggers
    int from = -1;
    int to = 0;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<TriggerTransition> transitions; // tried in file order, the first that applies wins
    int defaultState = -1;                      // -1 only for a layer without states

    int FindState(std::string_view stateName) const; // -1 when there is none
};

struct FloatParameter {
    std::string name;
    float defaultValue = 0;
};

class AnimatorController final : public Asset {
public:
    std::vector<FloatParameter> parameters;
    std::vector<std::string> triggers; // every trigger name the transitions use
    std::vector<AnimatorLayer> layers; // layer index = position; later layers write last

    int FindParameter(std::string_view name) const; // -1 when there is none
    int FindTrigger(std::string_view name) const;   // -1 when there is none
};

// Gives the clip at a resource path, or null with a message in `error`.
using ClipSource = std::function<AssetRef<AnimationClip>(const std::string& path, std::string& error)>;

// Reads a controller file; `path` names it in messages. Clips named by path come from `clips`
// (without one, only inline clips are accepted).
Result<std::shared_ptr<AnimatorController>> ParseController(const std::string& text, const std::string& path,
                                                            const ClipSource& clips = {});

} // namespace platform
