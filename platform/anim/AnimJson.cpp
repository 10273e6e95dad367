/*
 * Shape checks for JSON parsers: the readers stop at the first problem, put its text in `error`
 * through Failure and return false, and a caller can add the location with At.
 */
#include "platform/anim/AnimJson.h"

#include "platform/scene/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

std::string At(const std::string& where, const std::string& message) {
    return where.empty() ? message : where + ": " + message;
}

bool Failure(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool OnlyKeys(const nlohmann::ordered_json& object, std::initializer_list<std::string_view> allowed,
              std::string& error) {
    for (const auto& item : object.items())
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            std::string known;
            for (std::string_view key : allowed)
                known += (known.empty() ? "" : ", ") + std::string(key);
            return Failure(error, "unknown key \"" + item.key() + "\" (known: " + known + ")");
        }
    return true;
}

bool ReadString(const nlohmann::ordered_json& object, const char* key, bool required, std::string& out,
                std::string& error) {
    if (!object.contains(key)) {
        if (required)
            return Failure(error, std::string("\"") + key + "\" is missing");
        // `out` keeps what the caller put there, so a default can be set beforehand, as ReadCurve
        // does with "linear".
        return true;
    }
    // Needs the contains test above: operator[] on a const object must not be given a missing key.
    const auto& value = object[key];
    if (!value.is_string())
        return Failure(error, std::string("\"") + key + "\" expects a string, got " + Excerpt(value));
    out = value.get<std::string>();
    return true;
}

} // namespace platform
