/*
 * Runs a script against an engine that is already booted, from text to exit status. RunHeadless
 * picks the demo or reads the named script, parses it whole, then gives ScriptRunner a host whose
 * callbacks step the engine and reach the hooks. Text that cannot be read or parsed ends with
 * status 2 before any frame has run.
 */
#include "platform/headless/HeadlessApp.h"

#include "platform/engine/Engine.h"
#include "platform/headless/Script.h"
#include "platform/system/Files.h"

#include <iostream>
#include <sstream>

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60;

Result<std::string> ReadScript(const std::string& path) {
    std::stringstream text;
    if (path == "-") {
        // Reads standard input to its end, so no command runs until the input is closed.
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

int RunHeadless(Engine& engine, const Options& options, const HeadlessHooks& hooks,
                const std::string& demoScript) {
    std::string name = options.script.empty() ? "the demo" : options.script;
    auto text =
        options.script.empty() ? Result<std::string>::Success(demoScript) : ReadScript(options.script);
    if (!text.Ok()) {
        std::cerr << "marlune: " << text.error << "\n";
        return 2;
    }
    auto commands = ParseScript(text.value);
    if (!commands.Ok()) {
        std::cerr << name << ": " << commands.error << "\n";
        return 2;
    }
    ScriptHost host;
    host.engine = &engine;
    host.scriptName = name;
    // The engine is captured by reference; the host and the runner live only within this call,
    // during which the caller's engine must stay alive.
    host.frame = [&engine] { engine.Frame(kFrame); };
    host.sceneName = hooks.sceneName;
    host.screenshot = hooks.screenshot;
    host.dump = hooks.dump;
    host.autopilot = hooks.autopilot;
    ScriptRunner runner(host);
    int status = runner.Run(commands.value, std::cout, std::cerr);
    // A reported failure replaces only a status of 0, so a script's own failing status is kept.
    if (status == 0 && !engine.failure().empty()) {
        std::cerr << "marlune: " << engine.failure() << "\n";
        return kFailureReported;
    }
    return status;
}

} // namespace platform
