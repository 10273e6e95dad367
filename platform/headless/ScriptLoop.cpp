/*
 * Runs one script from start to end on an engine that is already booted. Run picks the text (a
 * file, standard input or the demo), parses it, hands the commands to a ScriptRunner whose frame
 * callback steps the engine by a fixed time, and turns the outcome into an exit status.
 */
#include "platform/headless/ScriptLoop.h"

#include "platform/engine/Engine.h"
#include "platform/headless/Script.h"
#include "platform/system/Files.h"

#include <iostream>
#include <sstream>

namespace platform {
namespace {

// Must match the 60 frames per second by which ParseScript turns the seconds of wait into frames.
constexpr float kFrame = 1.0f / 60;

Result<std::string> ReadScript(const std::string& path) {
    std::stringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
    } else {
        // A directory, a missing or an unreadable file is refused with its reason.
        auto bytes = Files::Read(path);
        if (!bytes.Ok())
            return Result<std::string>::Fail("the script: " + bytes.error);
        text.write(reinterpret_cast<const char*>(bytes.value.data()),
                   static_cast<std::streamsize>(bytes.value.size()));
    }
    return Result<std::string>::Success(text.str());
}

} // namespace

int ScriptLoop::Run(Engine& engine) {
    const std::string& program = engine.application().name;
    std::string name = path_.empty() ? "the demo" : path_;
    auto text = path_.empty() ? Result<std::string>::Success(demoScript_) : ReadScript(path_);
    if (!text.Ok()) {
        std::cerr << program << ": " << text.error << "\n";
        return 2;
    }
    // The whole text is parsed first, so a mistake in the last line stops the run before any
    // command has acted.
    auto commands = ParseScript(text.value);
    if (!commands.Ok()) {
        std::cerr << name << ": " << commands.error << "\n";
        return 2;
    }
    ScriptHost host;
    host.engine = &engine;
    host.scriptName = name;
    host.frame = [&engine] { engine.Frame(kFrame); };
    host.sceneName = hooks_.sceneName;
    host.screenshot = hooks_.screenshot;
    host.dump = hooks_.dump;
    host.autopilot = hooks_.autopilot;
    ScriptRunner runner(host);
    int status = runner.Run(commands.value, std::cout, std::cerr);
    // A failed script keeps its own status; the engine's failure counts just for a run that would
    // otherwise return 0.
    if (status == 0 && !engine.failure().empty()) {
        std::cerr << program << ": " << engine.failure() << "\n";
        return kFailureReported;
    }
    return status;
}

} // namespace platform
