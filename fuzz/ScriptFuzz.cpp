// Scripts: a script parses into commands or is refused naming its line.

#include "FuzzInput.h"
#include "platform/headless/Script.h"
#include "platform/system/Result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    auto script = platform::ParseScript(text);
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // prefix "line ".
    if (!script.Ok())
        fuzz::Require(script.error.rfind("line ", 0) == 0, "a refused script names its line");
    // A refused script does not return early, so commands it may still hold are checked too.
    for (const platform::ScriptCommand& c : script.value)
        fuzz::Require(c.line >= 1 && !c.verb.empty(), "every command has its line and verb");
    auto literal = platform::ParseLiteral(text);
    fuzz::Require(literal.Ok() || !literal.error.empty(), "a refused literal gives a reason");
    return 0;
}
