#pragma once
// Runs a parsed script against a running game (see Script.h for the language).
// Exit status: 0 when the script reaches its end (or `app quit`), 1 when an `expect` fails,
// 2 on a malformed line, an unknown component, field or operation, a value out of range, or
// content the game needed that failed to load (Engine::contentFailure).
// A tap on a PATH whose object is hidden or off the screen fails with status 1, as a player
// could not tap it. Failures read "NAME: line N: why" and the line. Input commands take the
// frames they need: tap 2, swipe 8, press/drag/release/key 1 each.

#include "platform/headless/Script.h"
#include "platform/headless/Sounds.h"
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
    // The state as JSON, with the voices started since the last `sounds`.
    std::function<std::string(const std::vector<ScriptSound>& sounds)> dump;
    std::function<Status(const std::string& level)> autopilot; // a bot plays ("off": stops)
};

class ScriptRunner {
public:
    // The mark of `sounds` starts at the first voice and is kept from one Run to the next.
    explicit ScriptRunner(ScriptHost host);

    // Output of get, rect, sounds and dump goes to `out`, failures to `err`.
    int Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err);
    // Runs the commands as `reader` reads them; a malformed line ends the run with status 2.
    int Run(ScriptReader& reader, std::ostream& out, std::ostream& err);

private:
    // The status to end with after `cmd`, or -1 to go on.
    int Step(const ScriptCommand& cmd, std::ostream& out, std::ostream& err);
    int Execute(const ScriptCommand& cmd, std::ostream& out, std::ostream& err);
    int Tap(const ScriptCommand& cmd, std::ostream& err);
    void Frames(long long n);

    ScriptHost host_;
    SoundWatch sounds_;
};

} // namespace platform
