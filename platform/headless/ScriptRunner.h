#pragma once
// Runs a parsed script against a running game (see Script.h for the language).
// Exit status: 0 when the script reaches its end (or `app quit`), 1 when an `expect` fails,
// 2 on a malformed line, an unknown component, field or operation, a value out of range, or
// content the game needed that failed to load (Engine::contentFailure).
// Failures read "NAME: line N: why" and the line. Input commands take the
// frames they need: tap 2, swipe 8, press/drag/release/key 1 each.

#include "platform/headless/Script.h"
#include "platform/system/Result.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

class Engine;

struct ScriptHost {
    Engine* engine = nullptr;
    std::string scriptName = "script";                         // starts every failure message
    std::function<void()> frame;                               // one frame of 1/60 s
    std::function<std::string()> sceneName;                    // the current scene
    std::function<Status(const std::string& file)> screenshot; // writes a PNG
    std::function<std::string()> dump;                         // the state as JSON
    std::function<Status(const std::string& level)> autopilot; // a bot plays ("off": stops)
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost host) : host_(std::move(host)) {}

    // Output of get and dump goes to `out`, failures to `err`.
    int Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err);

private:
    int Execute(const ScriptCommand& cmd, std::ostream& out, std::ostream& err);
    void Frames(long long n);

    ScriptHost host_;
};

} // namespace platform
