#pragma once
// JSON forms of reflected values for the script driver's dump.

#include "platform/object/Value.h"

#include <nlohmann/json.hpp>

namespace platform {

class Component;

// A value as JSON (see ValueToJson), references as the object's name (null when gone).
nlohmann::ordered_json ValueJson(const Value& value);
// Every reflected field of a component, by name, in declaration order.
nlohmann::ordered_json ComponentJson(const Component& component);

} // namespace platform
