// Scripts: a script parses into commands or is refused naming its line; a value it holds prints
// as text that reads back as the same value.

#include "FuzzInput.h"
#include "platform/headless/Script.h"
#include "platform/system/Result.h"

namespace {

// Equal as scripts compare them: numbers by value (a float 3 reads back as the integer 3, -0 as
// 0), lists item by item, the rest by their printed form.
bool Same(const platform::Value& a, const platform::Value& b) {
    if (a.IsNumber() && b.IsNumber())
        return a.AsFloat() == b.AsFloat();
    if (a.kind == platform::ValueKind::List && b.kind == platform::ValueKind::List) {
        if (a.list.size() != b.list.size())
            return false;
        for (size_t i = 0; i < a.list.size(); ++i)
            if (!Same(a.list[i], b.list[i]))
                return false;
        return true;
    }
    return platform::ToString(a) == platform::ToString(b);
}

// A value printed inside a list (where strings may stand) reads back as the same value, unless
// the one more level of list is deeper than a literal may nest. A colour prints as its four
// channels, so it reads back as that list.
void RoundTrip(const platform::Value& value) {
    auto again = platform::ParseLiteral("[" + platform::ToString(value) + "]");
    if (!again.Ok()) {
        fuzz::Require(again.error.find("nested too deep") != std::string::npos, "a printed value reads back");
        return;
    }
    fuzz::Require(again.value.list.size() == 1, "a printed value reads back as one");
    const platform::Value& read = again.value.list[0];
    fuzz::Require(value.kind == platform::ValueKind::Color
                      ? platform::ToString(read) == platform::ToString(value)
                      : Same(read, value),
                  "a printed value reads back as itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    auto script = platform::ParseScript(text);
    if (!script.Ok())
        fuzz::Require(script.error.rfind("line ", 0) == 0, "a refused script names its line");
    for (const platform::ScriptCommand& c : script.value) {
        fuzz::Require(c.line >= 1 && !c.verb.empty(), "every command has its line and verb");
        if (c.hasLiteral)
            RoundTrip(c.literal);
    }
    auto literal = platform::ParseLiteral(text);
    fuzz::Require(literal.Ok() || !literal.error.empty(), "a refused literal gives a reason");
    if (literal.Ok())
        RoundTrip(literal.value);
    return 0;
}
