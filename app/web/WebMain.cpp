// marlune in a browser: the page's options, the engine, and the web backend's loop.
// The page passes its options as a command line (runtime.js reads them from the address):
// --seed, --clock, --developer, --autopilot, and --script for test drivers. The save lives in
// /data, which the page keeps in the browser's storage.

#include "bot/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/Dump.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Network.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Random.h"
#include "platform/web/WebApp.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kFirstScene = "Launcher";
constexpr const char* kDataDirectory = "/data";
const platform::DumpFields kDumpFields{"Panels", {"DontDestroy", "PlayerController"}};
const platform::Color kSea{0.11f, 0.53f, 0.78f, 1};

} // namespace

int main(int argc, char** argv) {
    auto parsed = platform::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok()) {
        platform::ShowWebFailure("Marlune cannot start: " + parsed.error);
        return 2;
    }
    static platform::Options options = parsed.value; // the game outlives main
    const game::AutopilotLevel* level = nullptr;
    if (!options.autopilot.empty() && !(level = game::FindAutopilotLevel(options.autopilot))) {
        platform::ShowWebFailure("Marlune cannot start: no autopilot level \"" + options.autopilot + "\"");
        return 2;
    }
    auto* engine = new platform::Engine; // lives as long as the page
    auto data = platform::DataDirectory::Open(kDataDirectory);
    if (!data.Ok()) {
        platform::ShowWebFailure("Marlune cannot keep a saved game: " + data.error);
        return 2;
    }
    engine->dataDirectory() = data.value;
    engine->settings() = platform::PlatformSettings::Load(engine->dataDirectory(), engine->log());
    engine->network().SetReachable(engine->settings().networkReachable);
    const std::uint64_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    engine->random().Seed(seed);
    if (!options.clock.empty())
        engine->calendar().Set(platform::LocalDateTime::Parse(options.clock).value);
    if (options.developer)
        engine->SetLaunchFlag("developer");

    platform::WebHooks web;
    web.clearColor = kSea;
    web.boot = [engine, level, seed] {
        platform::Status status = engine->scenes().LoadSceneNow(kFirstScene);
        if (status.Ok() && level)
            game::StartAutopilot(*engine, *level, seed);
        return status;
    };
    if (!options.script.empty()) {
        web.script = [engine, seed] {
            platform::HeadlessHooks hooks;
            hooks.sceneName = [engine] { return engine->scenes().activeSceneName(); };
            hooks.dump = [engine] {
                return platform::DumpState(engine->world(), engine->scenes().activeSceneName(), kDumpFields);
            };
            hooks.autopilot = [engine, seed](const std::string& name) {
                if (name == "off") {
                    game::StopAutopilot(*engine);
                    return platform::Status{};
                }
                const game::AutopilotLevel* chosen = game::FindAutopilotLevel(name);
                if (!chosen)
                    return platform::Status::Fail("no autopilot level \"" + name + "\"");
                game::StartAutopilot(*engine, *chosen, seed);
                return platform::Status{};
            };
            hooks.screenshot = [engine](const std::string& file) {
                return platform::WebScreenshot(*engine, file, options.width, options.height, {0, 0, 0, 1});
            };
            engine->input().SetScreenSize(options.width, options.height);
            return platform::RunHeadless(*engine, options, hooks, {});
        };
    }
    platform::StartWeb(*engine, web);
    return 0;
}
