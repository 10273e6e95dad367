#pragma once
// Parsing content files (JSON). Objects keep their keys in file order, so fields and
// overrides are applied in the order they are written.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

// The deepest nesting of arrays and objects a content file may have, so that nothing that walks
// a document (loading, messages) can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// Parses `text`; on an error (syntax, a number out of a double's range, nesting deeper than
// kMaxJsonDepth) returns false with the reason, line and column in `error`. Never throws.
bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& error);

// A short rendering of a value for messages ("\"fast\"", "[1, 2]"), cut at about 40 chars.
std::string Excerpt(const nlohmann::ordered_json& value);

} // namespace platform
