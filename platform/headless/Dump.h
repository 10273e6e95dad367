#pragma once
// JSON forms of reflected values for the script driver's dump.

#include "platform/object/Value.h"

#include <nlohmann/json.hpp>

namespace platform {

class Component;

// A value as JSON: numbers, flags and strings as themselves, vectors and colours as arrays,
// references as the object's name (null when gone), lists as arrays.
nlohmann::ordered_json ValueJson(const Value& value);
// Every reflected field of a component, by name, in declaration order.
nlohmann::ordered_json ComponentJson(const Component& component);

} // namespace platform
