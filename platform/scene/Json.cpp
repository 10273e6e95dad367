/*
 * Turns JSON text into an ordered document or one error message, and renders values briefly for
 * messages. ParseJson scans the raw text for excess nesting before the library sees it, then lets
 * Builder fill the caller's document directly. Builder records a failure as message and byte
 * offset, which LineColumn turns into a position where the message lacks one.
 */
#include "platform/scene/Json.h"

#include <nlohmann/json.hpp>

#include <type_traits>

namespace platform {

namespace {

// "line L, column C" of the byte at `offset` (both from 1).
std::string LineColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens more than kMaxJsonDepth levels, else npos.
std::size_t TooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is skipped, so \" does not end the string and brackets inside
            // strings never count.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// The document builder, keeping the first error with the offset where it was found instead of
// throwing it.
class Builder : public nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> {
public:
    explicit Builder(nlohmann::ordered_json& root) : json_sax_dom_parser(root, false) {}

    // Hides the base class's handler; sax_parse is a template on the handler type, so it calls
    // this one. Returning false stops the parse.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
        std::string message = e.what();
        std::size_t bracket = message.find("] ");
        error = bracket == std::string::npos ? message : message.substr(bracket + 2);
        // Syntax errors already name their line and column; others, such as a number out of range,
        // do not.
        hasLineColumn = std::is_same_v<Exception, nlohmann::ordered_json::parse_error>;
        at = position;
        return false;
    }

    std::string error;
    bool hasLineColumn = false;
    std::size_t at = 0;
};

} // namespace

bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& error) {
    out = nullptr;
    if (std::size_t deep = TooDeepAt(text); deep != std::string::npos) {
        error = std::string("bad JSON: nested more than ")
                    .append(std::to_string(kMaxJsonDepth))
                    .append(" levels deep at ")
                    .append(LineColumn(text, deep));
        return false;
    }
    Builder builder(out);
    if (nlohmann::ordered_json::sax_parse(text, &builder) && builder.error.empty())
        return true;
    // The builder may have left a partial document here, so a failure resets it to null.
    out = nullptr;
    error = "bad JSON: " + (builder.error.empty() ? std::string("cannot be read") : builder.error);
    if (!builder.hasLineColumn)
        error += " at " + LineColumn(text, builder.at);
    return false;
}

std::string Excerpt(const nlohmann::ordered_json& value) {
    // Invalid UTF-8 is replaced, since dump would throw on it by default.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // 41 bytes or more become 37 plus the dots, 40 in all.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

} // namespace platform
