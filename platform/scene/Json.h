#pragma once
// Parsing content files (JSON). Objects keep their keys in file order, so fields and
// overrides are applied in the order they are written.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

// Parses `text`; on a syntax error returns false with its line and column in `error`.
bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& error);

// A short rendering of a value for messages ("\"fast\"", "[1, 2]"), cut at about 40 chars.
std::string Excerpt(const nlohmann::ordered_json& value);

} // namespace platform
