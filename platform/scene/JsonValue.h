#pragma once
// Content values (JSON) converted to reflected field values, by the field's kind:
//   flag: true/false; integer: 3; number: 3 or 0.5; string: "text";
//   vector: [x, y] or [x, y, z]; colour: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb[aa]";
//   object: {"ref": "Path/In/File"} or {"ref": "...", "component": "TypeName"}, or null;
//   asset: "Resource/Path" or null; list: an array of any of these.
// List items take the kind of the field's current items when it has some; otherwise the kind
// reads from the JSON, colours being tried when the list does not take vectors or strings.

#include "platform/object/Reflection.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace platform {

class GameObject;

// Finds an object of the file being loaded by its path, or returns null with a message.
using ObjectResolver = std::function<GameObject*(const std::string& path, std::string& error)>;

// Converts `json` to a value of `kind`; `current` (may be null) is the field's value, whose
// list items hint the kind of the new ones.
bool JsonToValue(const nlohmann::ordered_json& json, ValueKind kind, const Value* current,
                 const ObjectResolver& resolve, Value& out, std::string& error);

// The other way: a value as JSON in the same forms, floats as the shortest decimal that reads
// back the same (1.8, not 1.7999999523), an empty asset as null, and a reference as whatever
// `reference` makes of the object id (null ids included).
using ReferenceWriter = std::function<nlohmann::ordered_json(ObjectId id)>;
nlohmann::ordered_json ValueToJson(const Value& value, const ReferenceWriter& reference);

// Converts and writes one field of a component; false with a message when either fails.
bool SetFieldFromJson(Component& component, const FieldInfo& field, const nlohmann::ordered_json& json,
                      const ObjectResolver& resolve, std::string& error);

} // namespace platform
