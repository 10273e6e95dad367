/*
 * Turns clip JSON into an AnimationClip and evaluates its curves. ParseClip parses the text and
 * ClipFromJson builds the clip, using ReadCurve and ReadEvent for the entries; the first error
 * ends the load, and each level adds its place to the message. Curve properties are resolved
 * against the type registry while loading, so the component types must be registered by then.
 * Evaluate relies on the key order that ReadCurve enforces.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/AnimJson.h"
#include "platform/object/Reflection.h"
#include "platform/scene/Json.h"
#include "platform/system/Result.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

struct Builtin {
    const char* name;
    CurveProperty property;
};
// Matched before the component lookup, so "position.x" is not taken for a field x of a type called
// position.
constexpr Builtin kBuiltins[] = {
    {"position.x", CurveProperty::PositionX}, {"position.y", CurveProperty::PositionY},
    {"position.z", CurveProperty::PositionZ}, {"rotation", CurveProperty::Rotation},
    {"scale.x", CurveProperty::ScaleX},       {"scale.y", CurveProperty::ScaleY},
    {"scale.z", CurveProperty::ScaleZ},       {"active", CurveProperty::Active},
};

// Uses %g so that 2.5 reads "2.5" in a message, where std::to_string would give "2.500000".
std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// Gives the position within the key's letters and reports through `colour` which set matched: "g"
// gives 1 with true, "y" gives 1 with false. Anything else gives -1 and leaves `colour` as it was.
int ChannelIndex(const std::string& name, bool& colour) {
    static const char* const kColour[] = {"r", "g", "b", "a"};
    static const char* const kVector[] = {"x", "y", "z"};
    for (int i = 0; i < 4; ++i)
        if (name == kColour[i]) {
            colour = true;
            return i;
        }
    for (int i = 0; i < 3; ++i)
        if (name == kVector[i]) {
            colour = false;
            return i;
        }
    return -1;
}

// Splits the property into the curve's target and checks it against the reflection; sets the
// width its keys must have.
bool ReadProperty(const std::string& property, AnimationCurve& curve, int& width, std::string& error) {
    curve.property = property;
    for (const Builtin& b : kBuiltins)
        if (property == b.name) {
            curve.target = b.property;
            width = 1;
            return true;
        }
    // A dot in first place is refused as well, as it would leave the type name empty.
    size_t dot = property.find('.');
    if (dot == std::string::npos || dot == 0) {
        error = "unknown property \"" + property +
                "\" (position.x/.y/.z, rotation, scale.x/.y/.z, active, Type.enabled or Type.field)";
        return false;
    }
    curve.component = property.substr(0, dot);
    const TypeInfo* type = TypeRegistry::Find(curve.component);
    if (!type) {
        error = "property \"" + property + "\": no component type " + curve.component;
        return false;
    }
    std::string rest = property.substr(dot + 1);
    // Checked before the field lookup, so "enabled" means the component's flag even if the type
    // reflects a field of that name.
    if (rest == "enabled") {
        curve.target = CurveProperty::Enabled;
        width = 1;
        return true;
    }
    curve.target = CurveProperty::Field;
    // With "Type.tint.a", rest is "tint.a", the field is "tint" and the channel becomes 3. Without
    // a second dot channelDot is npos, and substr then takes the whole rest as the field name.
    size_t channelDot = rest.find('.');
    curve.field = rest.substr(0, channelDot);
    const FieldInfo* field = type->FindField(curve.field);
    if (!field) {
        error = "property \"" + property + "\": " + curve.component + " has no field " + curve.field;
        return false;
    }
    if (channelDot != std::string::npos) {
        curve.channel = ChannelIndex(rest.substr(channelDot + 1), curve.colourChannel);
        // The letters must suit the field's kind: r, g, b, a for a Color and x, y, z for a Vec3.
        // The index alone cannot tell, as .r and .x are both 0.
        bool fits = curve.channel >= 0 &&
                    (curve.colourChannel ? field->kind == ValueKind::Color : field->kind == ValueKind::Vec3);
        if (!fits) {
            error = "property \"" + property + "\": a " + KindName(field->kind) +
                    " field has no such channel (colours: .r .g .b .a, vectors: .x .y .z)";
            return false;
        }
        width = 1;
        return true;
    }
    // A whole Vec3 ends in the default case and is refused; it has to be animated by one curve per
    // channel.
    switch (field->kind) {
    case ValueKind::Float:
    case ValueKind::Bool:
        width = 1;
        return true;
    case ValueKind::Color:
        width = 4;
        return true;
    default:
        error = "property \"" + property + "\": a " + std::string(KindName(field->kind)) +
                " field cannot be animated (numbers, flags, colours and their channels can)";
        return false;
    }
}

// Reads one key's value in the shape that `width` asks for. A flag is keyed by a number too,
// because JSON true and false are not numbers and are refused.
bool ReadKeyValue(const Json& json, int width, Keyframe& key, std::string& error) {
    if (width == 1) {
        if (!json.is_number()) {
            error = "expects a number, got " + Excerpt(json);
            return false;
        }
        key.value[0] = json.get<float>();
        return true;
    }
    bool ok = json.is_array() && (json.size() == 3 || json.size() == 4);
    for (size_t i = 0; ok && i < json.size(); ++i)
        ok = json[i].is_number();
    if (!ok) {
        error = "expects a colour [r, g, b] or [r, g, b, a], got " + Excerpt(json);
        return false;
    }
    // A colour without alpha is opaque: [1, 0, 0] becomes 1, 0, 0, 1.
    for (size_t i = 0; i < 4; ++i)
        key.value[i] = i < json.size() ? json[i].get<float>() : 1.0f;
    return true;
}

bool ReadCurve(const Json& json, AnimationCurve& curve, std::string& error) {
    if (!json.is_object())
        return Failure(error, "expects an object, got " + Excerpt(json));
    if (!OnlyKeys(json, {"path", "property", "interpolation", "keys"}, error))
        return false;
    if (!ReadString(json, "path", false, curve.path, error))
        return false;
    std::string property;
    if (!ReadString(json, "property", true, property, error))
        return false;
    // Has to precede the keys, since it sets curve.width, which decides whether a key holds a
    // number or a colour.
    if (!ReadProperty(property, curve, curve.width, error))
        return false;
    std::string interpolation = "linear";
    if (!ReadString(json, "interpolation", false, interpolation, error))
        return false;
    if (interpolation != "linear" && interpolation != "constant")
        return Failure(error,
                       "\"interpolation\" is \"linear\" or \"constant\", not \"" + interpolation + "\"");
    curve.constant = interpolation == "constant";

    const Json* keys = json.contains("keys") ? &json["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty())
        return Failure(error, "\"keys\" expects a non-empty list of [time, value]");
    for (const Json& item : *keys) {
        if (!item.is_array() || item.size() != 2 || !item[0].is_number())
            return Failure(error, "a key is [time, value], got " + Excerpt(item));
        Keyframe key;
        key.time = item[0].get<float>();
        if (!std::isfinite(key.time) || key.time < 0)
            return Failure(error, "a key's time is a number of seconds >= 0, got " + Excerpt(item[0]));
        // Equal times are allowed and make a jump: with keys at 0, 1 and 1, the value runs towards
        // the second key and is that of the third from time 1 on.
        if (!curve.keys.empty() && key.time < curve.keys.back().time)
            return Failure(error, "keys go by increasing time; " + Excerpt(item) + " comes too late");
        // Kept apart so the message can be joined into one sentence, such as "the key at 0.5 s
        // expects a number, got ...".
        std::string valueError;
        if (!ReadKeyValue(item[1], curve.width, key, valueError))
            return Failure(error, "the key at " + Excerpt(item[0]) + " s " + valueError);
        curve.keys.push_back(key);
    }
    return true;
}

bool ReadEvent(const Json& json, AnimationEvent& event, std::string& error) {
    if (!json.is_object())
        return Failure(error, "expects an object, got " + Excerpt(json));
    if (!OnlyKeys(json, {"time", "operation", "argument"}, error))
        return false;
    if (!json.contains("time") || !json["time"].is_number())
        return Failure(error, "\"time\" expects a number of seconds");
    event.time = json["time"].get<float>();
    if (!std::isfinite(event.time) || event.time < 0)
        return Failure(error, "\"time\" is a number of seconds >= 0, got " + Excerpt(json["time"]));
    if (!ReadString(json, "operation", true, event.operation, error))
        return false;
    if (event.operation.empty())
        return Failure(error, "\"operation\" is empty");
    if (json.contains("argument")) {
        const Json& arg = json["argument"];
        // Integers are tested first because is_number accepts them too: 2 becomes an Int and 2.0 a
        // Float. An explicit null is refused; to pass no argument the key is left out.
        if (arg.is_number_integer())
            event.argument = Value::Int(arg.get<int>());
        else if (arg.is_number())
            event.argument = Value::Float(arg.get<float>());
        else if (arg.is_string())
            event.argument = Value::String(arg.get<std::string>());
        else
            return Failure(error, "\"argument\" is an integer, a number or a string, got " + Excerpt(arg));
    }
    return true;
}

} // namespace

// Finds the first key later than `time` and blends it with the one before. For keys 10 at 0 s and
// 20 at 2 s, time 0.5 gives k = 0.25 and 12.5, or 10 when stepped. A curve without keys leaves
// `out` untouched.
void AnimationCurve::Evaluate(float time, bool stepped, std::array<float, 4>& out) const {
    if (keys.empty())
        return;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin()) {
        out = keys.front().value;
        return;
    }
    if (next == keys.end()) {
        out = keys.back().value;
        return;
    }
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (stepped || constant) {
        out = a.value;
        return;
    }
    float k = (time - a.time) / (b.time - a.time); // b.time > a.time: equal times never bracket
    // Writes only the first `width` numbers, while the branches above copy all four, so a caller
    // can rely on no more than those.
    for (int i = 0; i < width; ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * k;
}

Result<std::shared_ptr<AnimationClip>> ClipFromJson(const Json& json, const std::string& where) {
    using R = Result<std::shared_ptr<AnimationClip>>;
    if (!json.is_object())
        return R::Fail(At(where, "a clip is an object, got " + Excerpt(json)));
    std::string error;
    if (!OnlyKeys(json, {"length", "loop", "curves", "events"}, error))
        return R::Fail(At(where, error));
    auto clip = std::make_shared<AnimationClip>();
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean())
            return R::Fail(At(where, "\"loop\" expects true or false, got " + Excerpt(json["loop"])));
        clip->loop = json["loop"].get<bool>();
    }
    // Both lists are checked before either is read, so the loops below can index them as arrays.
    for (const char* list : {"curves", "events"})
        if (json.contains(list) && !json[list].is_array())
            return R::Fail(
                At(where, std::string("\"") + list + "\" expects a list, got " + Excerpt(json[list])));

    float latest = 0;
    if (json.contains("curves"))
        for (size_t i = 0; i < json["curves"].size(); ++i) {
            AnimationCurve curve;
            if (!ReadCurve(json["curves"][i], curve, error))
                return R::Fail(At(where, "curve " + std::to_string(i) + ": " + error));
            // keys.back() is valid here because ReadCurve refuses an empty key list.
            latest = std::max(latest, curve.keys.back().time);
            clip->curves.push_back(std::move(curve));
        }
    if (json.contains("events"))
        for (size_t i = 0; i < json["events"].size(); ++i) {
            AnimationEvent event;
            if (!ReadEvent(json["events"][i], event, error))
                return R::Fail(At(where, "event " + std::to_string(i) + ": " + error));
            latest = std::max(latest, event.time);
            clip->events.push_back(std::move(event));
        }

    // The default length is the time of the last key or event: a key at 1.5 and an event at 2 give
    // 2. An explicit length replaces it, and only events are checked against it; keys beyond it
    // are accepted.
    clip->length = latest;
    if (json.contains("length")) {
        const Json& length = json["length"];
        // The type test must stay first, since get<float> throws on a string, a list or an object.
        if (!length.is_number() || !std::isfinite(length.get<float>()) || length.get<float>() < 0)
            return R::Fail(At(where, "\"length\" is a number of seconds >= 0, got " + Excerpt(length)));
        clip->length = length.get<float>();
    }
    // Needs the final length and has to run before the sort, because it can move an event. In a
    // loop of length 2, an event at 2 goes to 0 and must then sort to the front.
    for (AnimationEvent& event : clip->events) {
        if (event.time > clip->length)
            return R::Fail(At(where, "the event " + event.operation + " at " + Seconds(event.time) +
                                         " s comes after the clip's end at " + Seconds(clip->length) + " s"));
        if (clip->loop && event.time == clip->length)
            event.time = 0; // the end of a loop is the start of the next
    }
    if (clip->loop && clip->length <= 0)
        return R::Fail(At(where, "a looping clip needs a length above 0"));
    // By time, keeping the file's order at equal times.
    std::vector<AnimationEvent> sorted;
    // upper_bound places an event after those of the same time. With A at 0, B at 1 and C at 0 in
    // the file, the result is A, C, B.
    sorted.reserve(clip->events.size());
    for (AnimationEvent& event : clip->events) {
        auto at = std::upper_bound(sorted.begin(), sorted.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
        sorted.insert(at, std::move(event));
    }
    clip->events = std::move(sorted);
    return R::Success(std::move(clip));
}

Result<std::shared_ptr<AnimationClip>> ParseClip(const std::string& text, const std::string& path) {
    Json json;
    std::string error;
    // Syntax errors get the same path prefix here that ClipFromJson gives to errors in the
    // content.
    if (!ParseJson(text, json, error))
        return Result<std::shared_ptr<AnimationClip>>::Fail(At(path, error));
    return ClipFromJson(json, path);
}

} // namespace platform
