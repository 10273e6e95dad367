// The command line: arguments separated by NUL bytes give options or a reason.

#include "FuzzInput.h"
#include "app/CommandLine.h"
#include "platform/system/Result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string text = fuzz::Text(data, size), arg;
    for (char c : text) {
        if (c == '\0') {
            // A NUL ends an argument even when it is empty, so the bytes "a", NUL, NUL, "b" give
            // "a", "" and "b".
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    // The last argument needs no NUL after it, and an empty input gives no arguments at all.
    if (!arg.empty())
        args.push_back(arg);
    auto options = marlune::ParseCommandLine(args);
    if (!options.Ok()) {
        fuzz::Require(!options.error.empty(), "a refused command line gives a reason");
        return 0;
    }
    fuzz::Require(options.value.width >= 90 && options.value.height >= 160, "the window size is in range");
    return 0;
}
