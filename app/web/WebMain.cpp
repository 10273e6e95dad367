// marlune in a browser: the page's options, the engine, and the web backend's loop.
// The page passes its options as a command line (runtime.js reads them from the address):
// --seed, --clock, --developer, --autopilot=LEVEL, --size, and --script for test drivers. The
// save lives in /data, which the page keeps in the browser's storage.

#include "app/CommandLine.h"
#include "app/Marlune.h"
#include "app/ScriptHooks.h"
#include "bot/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/headless/ObjectPath.h"
#include "platform/headless/ScriptLoop.h"
#include "platform/input/Input.h"
#include "platform/object/Value.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Network.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Random.h"
#include "platform/system/Result.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFirstScene = "Launcher";
constexpr const char* kDataDirectory = "/data";

platform::Engine* running = nullptr;

platform::HeadlessHooks PageScriptHooks(platform::Engine& engine, std::uint64_t seed,
                                        const marlune::Options& options) {
    platform::HeadlessHooks hooks = marlune::ScriptHooks(engine, seed);
    auto capture = std::make_shared<platform::WebCapture>(engine);
    hooks.screenshot = [capture, width = options.width, height = options.height](const std::string& file) {
        return capture->Take(file, width, height);
    };
    return hooks;
}

} // namespace

int main(int argc, char** argv) {
    const platform::Application app = marlune::Description();
    auto parsed = marlune::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok()) {
        platform::ShowWebFailure(app.title + " cannot start: " + parsed.error);
        return 2;
    }
    const marlune::Options options = parsed.value;
    if (!options.exportSave.empty() || !options.importSave.empty()) {
        platform::ShowWebFailure(app.title + " cannot start: the page moves progress through Settings, Move "
                                             "progress");
        return 2;
    }
    const game::AutopilotLevel* level = nullptr;
    if (!options.autopilot.empty() && !(level = game::FindAutopilotLevel(options.autopilot))) {
        platform::ShowWebFailure(app.title + " cannot start: no autopilot level \"" + options.autopilot +
                                 "\"");
        return 2;
    }
    running = new platform::Engine(app); // lives as long as the page
    platform::Engine& engine = *running;
    auto data = platform::DataDirectory::Open(kDataDirectory);
    if (!data.Ok()) {
        platform::ShowWebFailure(app.title + " cannot keep a saved game: " + data.error);
        return 2;
    }
    engine.dataDirectory() = data.value;
    engine.settings() =
        platform::PlatformSettings::Load(engine.dataDirectory(), app.settingsFile, engine.log());
    engine.network().SetReachable(engine.settings().networkReachable);
    engine.SetDevice(std::make_unique<platform::WebDevice>());
    const std::uint64_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    engine.random().Seed(seed);
    if (!options.clock.empty())
        engine.calendar().Set(platform::LocalDateTime::Parse(options.clock).value);
    if (options.developer)
        engine.SetLaunchFlag("developer");

    platform::WebOptions web;
    web.boot = [&engine, level, seed] {
        platform::Status status = engine.scenes().LoadSceneNow(kFirstScene);
        if (status.Ok() && level)
            game::StartAutopilot(engine.world(), *level, seed);
        return status;
    };
    if (!options.script.empty()) {
        // A test driver's script: virtual time, screen of --size, pictures drawn by the canvas.
        engine.input().SetScreenSize(options.width, options.height);
        web.script = [&engine, seed, options] {
            return platform::ScriptLoop(options.script, {}, PageScriptHooks(engine, seed, options))
                .Run(engine);
        };
    }
    return platform::WebLoop(std::move(web)).Run(engine);
}

// A value of the running game by its script path ("scene", "DontDestroy.totalCoin"), as text,
// for test drivers and diagnostics; it only reads. A path that does not resolve gives "error: "
// and the reason.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_inspect(const char* path) {
    static std::string text;
    if (!running || !platform::WebGameRunning())
        return "error: the game has not started";
    platform::Engine& engine = *running;
    platform::ObjectPaths paths(engine, [&engine] { return engine.scenes().activeSceneName(); });
    auto value = paths.Get(path);
    text = value.Ok() ? platform::ToString(value.value) : "error: " + value.error;
    return text.c_str();
}
