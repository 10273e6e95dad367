#pragma once
// AnimationClip: keyframed curves and timed events, played by an Animator state. Immutable once
// loaded (".anim.json", or inline in a controller; formats in platform/anim/README.md).

#include "platform/object/Asset.h"
#include "platform/object/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

// What a curve writes on its target object.
enum class CurveProperty {
    PositionX, // Transform local position, world units
    PositionY,
    PositionZ,
    Rotation, // Transform local rotation about z, degrees
    ScaleX,   // Transform local scale
    ScaleY,
    ScaleZ,
    Active,  // the object's active flag; stepped, on at values >= 0.5
    Enabled, // a component's enabled flag (`Type.enabled`); stepped like Active
    Field,   // a reflected field `Type.field`, or one channel of it `Type.field.a`
};

struct Keyframe {
    float time = 0;               // seconds from the clip's start
    std::array<float, 4> value{}; // value[0] for a number; r, g, b, a for a colour
};

struct AnimationCurve {
    std::string path;     // child names from the animator's object, '/'-separated; "" = itself
    std::string property; // as written in the file, for messages
    CurveProperty target = CurveProperty::Field;
    std::string component;      // Enabled and Field: the component type name
    std::string field;          // Field: the reflected field name
    int channel = -1;           // Field: -1 the whole field, 0..3 for .r/.g/.b/.a or .x/.y/.z
    bool colourChannel = false; // the channel was written .r/.g/.b/.a (else .x/.y/.z)
    int width = 1;              // numbers per key: 1, or 4 for a whole colour
    bool constant = false;      // hold each key's value until the next (else linear)
    std::vector<Keyframe> keys; // by increasing time

    // The value at `time` seconds (clamped to the first and last keys), into `out[0..width)`.
    // `stepped` forces constant interpolation (flags).
    void Evaluate(float time, bool stepped, std::array<float, 4>& out) const;
};

struct AnimationEvent {
    float time = 0;        // seconds from the clip's start
    std::string operation; // invoked on every component of the animator's object that has it
    Value argument;        // None, Int, Float or String
};

class AnimationClip final : public Asset {
public:
    float length = 0; // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; // by increasing time; looping clips keep them in [0, length)
};

// Reads a clip file. `path` names it in messages.
Result<std::shared_ptr<AnimationClip>> ParseClip(const std::string& text, const std::string& path);

// Reads a clip from its JSON object (a clip file's contents, or one written inline in a
// controller); `where` starts the error messages.
Result<std::shared_ptr<AnimationClip>> ClipFromJson(const nlohmann::ordered_json& json,
                                                    const std::string& where);

} // namespace platform
