#include "platform/scene/Json.h"

#include <nlohmann/json.hpp>

namespace platform {

bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& error) {
    try {
        out = nlohmann::ordered_json::parse(text);
        return true;
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string message = e.what();
        size_t bracket = message.find("] ");
        error = "bad JSON: " + (bracket == std::string::npos ? message : message.substr(bracket + 2));
        return false;
    }
}

std::string Excerpt(const nlohmann::ordered_json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

} // namespace platform
