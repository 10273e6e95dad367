/*
 * Turns parsed JSON into the Value variants that reflected fields take, and turns Values back into
 * JSON. Convert switches on the wanted kind and checks the JSON's shape; ToList calls it back for
 * its items, so lists can nest, and ToReference looks objects up through the caller's resolver.
 * JsonToValue exposes that conversion alone, while SetFieldFromJson also writes the result to a
 * component and may try a second reading with colours. Failures return false with a message in
 * `error`, to which an enclosing list adds the item number. ValueToJson walks a Value the other
 * way and has no failure result.
 */
#include "platform/scene/JsonValue.h"

#include "platform/object/GameObject.h"
#include "platform/scene/Json.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Gives -1 for anything that is not a hex digit, so the caller must test the result before
// combining two digits.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa", each channel 00..ff mapped to 0..1.
bool ParseHexColour(const std::string& text, Color& out) {
    // Seven or nine characters leave an even number after '#', which keeps text[i + 1] in range in
    // the loop below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    // Alpha starts at 1, so the six-digit form is opaque: "#ff8000" gives 255/255, 128/255 and
    // 0/255, that is 1, about 0.502 and 0, with alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has parsed, so a refused string leaves `out` as it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// True for an empty array as well, so callers test the size separately.
bool AllNumbers(const Json& json) {
    for (const Json& item : json)
        if (!item.is_number())
            return false;
    return true;
}

// The kind a list item reads as when the field gives no hint. With `colours`, 3-number arrays
// and "#..." strings read as colours.
ValueKind InferKind(const Json& json, bool colours) {
    if (json.is_boolean())
        return ValueKind::Bool;
    // Has to come before is_number, which also holds for integers: 1 reads as Int and 1.0 as
    // Float.
    if (json.is_number_integer())
        return ValueKind::Int;
    if (json.is_number())
        return ValueKind::Float;
    if (json.is_string()) {
        Color unused;
        return colours && ParseHexColour(json.get<std::string>(), unused) ? ValueKind::Color
                                                                          : ValueKind::String;
    }
    if (json.is_object())
        return ValueKind::Object;
    if (json.is_array() && AllNumbers(json)) {
        // [1, 2] is a Vec3, [1, 2, 3] a Vec3 or, with `colours`, a Color, and [1, 2, 3, 4] a Color
        // either way. Both [] and five or more numbers fall through to List.
        if (json.size() == 4 || (colours && json.size() == 3))
            return ValueKind::Color;
        if (json.size() == 2 || json.size() == 3)
            return ValueKind::Vec3;
    }
    if (json.is_array())
        return ValueKind::List;
    // JSON null ends here, and Convert turns a None item into an empty Value.
    return ValueKind::None;
}

// Returns false in every case, so a caller can set the message and fail in one return statement.
bool Expected(const char* what, const Json& json, std::string& error) {
    error = std::string("expects ") + what + ", got " + Excerpt(json);
    return false;
}

// Null is a valid reference and gives an empty Value. Otherwise the result stores an id, not a
// pointer: the object's own id, or the component's id when "component" is given.
bool ToReference(const Json& json, const ObjectResolver& resolve, Value& out, std::string& error) {
    if (json.is_null()) {
        out = Value{};
        return true;
    }
    // The contains test must come first, because operator[] on a const JSON object requires the
    // key to exist.
    if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string())
        return Expected("a reference {\"ref\": \"Path\"}", json, error);
    for (const auto& [key, unused] : json.items())
        if (key != "ref" && key != "component") {
            error = "unknown key \"" + key + "\" in a reference";
            return false;
        }
    std::string path = json["ref"].get<std::string>();
    // The resolver writes its own message when it finds nothing, so `error` is passed on
    // untouched.
    GameObject* target = resolve(path, error);
    if (!target)
        return false;
    if (!json.contains("component")) {
        out = Value::ObjectRef(target->Id());
        return true;
    }
    if (!json["component"].is_string())
        return Expected("a component type name", json["component"], error);
    std::string typeName = json["component"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        error = "unknown component type \"" + typeName + "\"";
        return false;
    }
    Component* component = target->GetComponent(*type);
    if (!component) {
        error = "object \"" + path + "\" has no " + typeName;
        return false;
    }
    out = Value::ObjectRef(component->Id());
    return true;
}

bool Convert(const Json& json, ValueKind kind, const Value* current, bool colours,
             const ObjectResolver& resolve, Value& out, std::string& error);

bool ToList(const Json& json, const Value* current, bool colours, const ObjectResolver& resolve, Value& out,
            std::string& error) {
    if (!json.is_array())
        return Expected("a list", json, error);
    // Only the first current item is consulted. It is also handed to Convert as `current`, so an
    // inner list takes its hint from the first inner list in the same way.
    const Value* hint =
        current && current->kind == ValueKind::List && !current->list.empty() ? &current->list[0] : nullptr;
    // Filled as items convert, so after a failure `out` may hold the leading items; use it only
    // when the result is true.
    out = Value::List({});
    out.list.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        // Without a hint, [1, 0.5] becomes an Int followed by a Float; with a Float hint both
        // become Float.
        ValueKind kind = hint ? hint->kind : InferKind(json[i], colours);
        Value item;
        if (!Convert(json[i], kind, hint, colours, resolve, item, error)) {
            // Added on the way out of each level, so a fault in a nested list reads "item 2: item
            // 0: expects ...".
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
        out.list.push_back(std::move(item));
    }
    return true;
}

bool Convert(const Json& json, ValueKind kind, const Value* current, bool colours,
             const ObjectResolver& resolve, Value& out, std::string& error) {
    switch (kind) {
    case ValueKind::Bool:
        if (!json.is_boolean())
            return Expected("true or false", json, error);
        out = Value::Bool(json.get<bool>());
        return true;
    case ValueKind::Int:
        // The JSON library stores signed and unsigned integers apart, so each is compared in its
        // own type before narrowing. 3000000000 exceeds INT_MAX here, is kept out of the signed
        // branch below, and ends as an error instead of wrapping. A value with a fraction part,
        // even 3.0, is refused.
        if (json.is_number_unsigned() &&
            json.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)) {
            out = Value::Int(static_cast<int>(json.get<unsigned long long>()));
            return true;
        }
        if (json.is_number_integer() && !json.is_number_unsigned() && json.get<long long>() >= INT_MIN &&
            json.get<long long>() <= INT_MAX) {
            out = Value::Int(static_cast<int>(json.get<long long>()));
            return true;
        }
        return Expected("an integer", json, error);
    case ValueKind::Float:
        if (!json.is_number())
            return Expected("a number", json, error);
        out = Value::Float(json.get<float>());
        return true;
    case ValueKind::String:
        if (!json.is_string())
            return Expected("a string", json, error);
        out = Value::String(json.get<std::string>());
        return true;
    case ValueKind::Vec3:
        if (!json.is_array() || json.size() < 2 || json.size() > 3 || !AllNumbers(json))
            return Expected("a vector [x, y] or [x, y, z]", json, error);
        out = Value::Vector(
            {json[0].get<float>(), json[1].get<float>(), json.size() == 3 ? json[2].get<float>() : 0});
        return true;
    case ValueKind::Color: {
        Color c;
        // A string that is not a valid hex colour falls through to the array test, which refuses
        // it with the message naming both forms.
        if (json.is_string() && ParseHexColour(json.get<std::string>(), c)) {
            out = Value::Colour(c);
            return true;
        }
        if (!json.is_array() || json.size() < 3 || json.size() > 4 || !AllNumbers(json))
            return Expected("a colour [r, g, b, a] or \"#rrggbb[aa]\"", json, error);
        c = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(),
             json.size() == 4 ? json[3].get<float>() : 1};
        out = Value::Colour(c);
        return true;
    }
    case ValueKind::Object:
        return ToReference(json, resolve, out, error);
    case ValueKind::Asset:
        if (json.is_null()) {
            out = Value{};
            return true;
        }
        if (!json.is_string())
            return Expected("a resource path", json, error);
        out = Value::AssetPath(json.get<std::string>());
        return true;
    case ValueKind::List:
        return ToList(json, current, colours, resolve, out, error);
    case ValueKind::None:
        if (json.is_null()) {
            out = Value{};
            return true;
        }
        return Expected("nothing", json, error);
    }
    // Reached only when `kind` holds none of the values listed above.
    return Expected("a known kind", json, error);
}

// True when reading the list's items as colours could make sense.
bool MayHoldColours(const Json& json) {
    // Looks at the outer items only, and one possible colour is enough.
    if (!json.is_array())
        return false;
    for (const Json& item : json)
        if (InferKind(item, true) == ValueKind::Color)
            return true;
    return false;
}

} // namespace

bool JsonToValue(const Json& json, ValueKind kind, const Value* current, const ObjectResolver& resolve,
                 Value& out, std::string& error) {
    return Convert(json, kind, current, false, resolve, out, error);
}

bool SetFieldFromJson(Component& component, const FieldInfo& field, const Json& json,
                      const ObjectResolver& resolve, std::string& error) {
    // Read only for list fields, since the current value matters to Convert only as a source of
    // item hints.
    Value current;
    if (field.kind == ValueKind::List)
        current = field.get(component);
    Value value;
    // A conversion error is final; the second reading below is tried only after the setter has
    // refused a converted value.
    if (!Convert(json, field.kind, &current, false, resolve, value, error))
        return false;
    std::string setError;
    if (field.set(component, value, setError))
        return true;
    bool hinted = !current.list.empty();
    // With no current items, [[1, 0, 0], [0, 1, 0]] is first read as two vectors. If the setter
    // refuses them, the same JSON is read as two colours with alpha 1. When items exist their kind
    // has already decided the reading, so a retry would give the same value.
    if (field.kind == ValueKind::List && !hinted && MayHoldColours(json)) {
        std::string retryError;
        if (Convert(json, field.kind, &current, true, resolve, value, retryError) &&
            field.set(component, value, retryError))
            return true;
    }
    // Reports the first refusal; the message from the colour attempt is dropped.
    error = setError.empty() ? "cannot take " + Excerpt(json) : setError;
    return false;
}

namespace {
// A float as the shortest decimal that reads back as the same float.
double ShortestDecimal(float f) {
    // Tries one to eight significant digits. For 1.8f one digit prints "2", which reads back
    // differently, and two print "1.8", which matches. The text is then parsed as a double so that
    // the JSON writer prints 1.8 and not the widened float. If none match, the float itself is
    // returned.
    for (int digits = 1; digits < 9; ++digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*g", digits, f);
        if (std::strtof(text, nullptr) == f)
            return std::strtod(text, nullptr);
    }
    return f;
}
} // namespace

nlohmann::ordered_json ValueToJson(const Value& v, const ReferenceWriter& reference) {
    switch (v.kind) {
    case ValueKind::None:
        return nullptr;
    case ValueKind::Bool:
        return v.b;
    case ValueKind::Int:
        return v.i;
    case ValueKind::Float:
        return ShortestDecimal(v.f);
    case ValueKind::String:
        return v.s;
    case ValueKind::Asset:
        return v.s.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(v.s);
    case ValueKind::Vec3:
        // Always three numbers, so a vector read from [1, 2] is written as [1, 2, 0].
        return nlohmann::ordered_json::array(
            {ShortestDecimal(v.v.x), ShortestDecimal(v.v.y), ShortestDecimal(v.v.z)});
    case ValueKind::Color:
        return nlohmann::ordered_json::array(
            {ShortestDecimal(v.c.r), ShortestDecimal(v.c.g), ShortestDecimal(v.c.b), ShortestDecimal(v.c.a)});
    case ValueKind::Object:
        return reference(v.object);
    case ValueKind::List: {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const Value& item : v.list)
            items.push_back(ValueToJson(item, reference));
        return items;
    }
    }
    return nullptr;
}

} // namespace platform
