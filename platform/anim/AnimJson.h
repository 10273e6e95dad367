#pragma once
// Small readers shared by the clip and controller parsers. Each returns false with a message
// in `error` when the JSON does not have the expected shape.

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// `message` prefixed by "where: ", or alone when `where` is empty.
std::string At(const std::string& where, const std::string& message);

// Sets `error` to `message` and returns false.
bool Failure(std::string& error, std::string message);

// False when `object` has a key not in `allowed` (catches misspelt keys).
bool OnlyKeys(const nlohmann::ordered_json& object, std::initializer_list<std::string_view> allowed,
              std::string& error);

// Reads `object[key]` as a string into `out`; a missing key is an error only when `required`.
bool ReadString(const nlohmann::ordered_json& object, const char* key, bool required, std::string& out,
                std::string& error);

} // namespace platform
