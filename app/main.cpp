// marlune: the command line, the choice of backend, and the loop.

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/Marlune.h"
#include "app/SaveTransferCommands.h"
#include "app/ScriptHooks.h"
#include "bot/Autopilot.h"
#include "bot/Soak.h"
#include "platform/ads/LocalAdService.h"
#include "platform/engine/Engine.h"
#include "platform/headless/ScriptLoop.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Device.h"
#include "platform/system/Exchange.h"
#include "platform/system/Network.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFirstScene = "Launcher";
// The headless demo: the autopilot plays, through the training on a first launch, then a run;
// the last frame, a run in progress, is saved as a picture.
constexpr const char* kDemoScript = "autopilot expert\n"
                                    "wait 75\n";

// The pictures of the headless run: the desktop backend draws them off-screen, loaded with the
// first one.
class Pictures {
public:
    explicit Pictures(platform::Engine& engine) : engine_(engine) {}

    // Loads the desktop backend on the first picture and reuses its capture afterwards. If the
    // backend cannot be loaded, capture_ stays null, the reason is returned, and the next call
    // tries again.
    platform::Status Take(const std::string& file, int width, int height) {
        if (!capture_) {
            std::string error;
            platform::Backend* desktop = marlune::Desktop(error);
            if (!desktop)
                return platform::Status::Fail(error);
            capture_ = desktop->Capture(engine_);
        }
        return capture_->Take(file, width, height);
    }

private:
    platform::Engine& engine_;
    std::unique_ptr<platform::ScreenCapture> capture_; // one renderer and its textures for every picture
};

} // namespace

// Runs in stages that depend on each other: arguments, data directory, save transfer, engine
// setup, then a window or a headless run. A refused command line, an unknown level, an unusable
// data directory or a first scene that fails to load in the headless run gives status 2. The
// window, the soak and the script loop decide their own status.
int main(int argc, char** argv) {
    const platform::Application app = marlune::Description();
    auto parsed = marlune::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok()) {
        std::cerr << app.name << ": " << parsed.error << "\n" << marlune::UsageText();
        return 2;
    }
    marlune::Options options = parsed.value;
    if (options.help) {
        std::cout << marlune::UsageText();
        return 0;
    }
    const game::AutopilotLevel* level = nullptr;
    // A soak needs a bot. Filling in a level here means the lookup below either sets level or ends
    // the program, which the later *level in the soak relies on.
    if (options.soak > 0 && options.autopilot.empty())
        options.autopilot = "expert";
    // The assignment inside the condition is intended: it runs only when a level was named, so
    // level stays null when no bot is to play.
    if (!options.autopilot.empty() && !(level = game::FindAutopilotLevel(options.autopilot))) {
        std::cerr << "marlune: no autopilot level \"" << options.autopilot
                  << "\" (beginner, player, expert)\n";
        return 2;
    }
    // Forces the headless path, since the window branch below would return before the soak is
    // reached.
    if (options.soak > 0)
        options.headless = true;

    platform::Engine engine(app);
    auto where = options.dataDir.empty() ? platform::DataDirectory::DefaultPath(app.dataFolder)
                                         : platform::Result<std::string>::Success(options.dataDir);
    // A failed default path is carried on as a failed Result, so one check below reports both
    // kinds of error; this kind also gets the hint to use --data-dir.
    auto data = where.Ok()
                    ? platform::DataDirectory::Open(where.value)
                    : platform::Result<platform::DataDirectory>::Fail(where.error + "; use --data-dir");
    if (!data.Ok()) {
        std::cerr << app.name << ": " << data.error << "\n";
        return 2;
    }
    // Both transfers end the program here, before a scene is loaded or a window opened.
    if (!options.exportSave.empty())
        return marlune::ExportSave(data.value, options.exportSave, engine.calendar().Now(), std::cout,
                                   std::cerr);
    if (!options.importSave.empty())
        return marlune::ImportSave(data.value, options.importSave, std::cout, std::cerr);
    engine.dataDirectory() = data.value;
    // The player's files: where a desktop keeps downloads; a headless run keeps them beside its
    // save, away from the player's own folders.
    engine.exchange().SetFolder(options.headless ? data.value.Root()
                                                 : platform::Exchange::DownloadsFolder(
                                                       std::getenv("XDG_DOWNLOAD_DIR"), std::getenv("HOME")));
    // Loading the settings needs the engine's data directory, so this must follow its assignment
    // above. The network state in turn comes from the loaded settings.
    engine.settings() =
        platform::PlatformSettings::Load(engine.dataDirectory(), app.settingsFile, engine.log());
    engine.network().SetReachable(engine.settings().networkReachable);
    // Advertisements come from the local stand-in on every backend: no network service is
    // bundled with the game.
    engine.SetAdService(std::make_unique<platform::LocalAdService>(engine));
    // The traits are passed by position as vibrate, reduced-motion, handheld, which is not the
    // order of the fields in Options.
    if (options.standInDevice)
        engine.SetDevice(std::make_unique<platform::StandInDevice>(platform::StandInDevice::Traits{
            options.deviceVibrates, options.deviceReducedMotion, options.deviceHandheld}));
    // The test is on seedGiven and not on the value, so --seed 0 really seeds with 0. The chosen
    // seed also goes to the autopilot, the soak and the script hooks.
    std::uint64_t seed =
        options.seedGiven
            ? options.seed
            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().Seed(seed);
    // The value is used without a check because ParseCommandLine has already refused text that
    // does not parse.
    if (!options.clock.empty())
        engine.calendar().Set(platform::LocalDateTime::Parse(options.clock).value);
    engine.input().SetScreenSize(options.width, options.height);
    if (options.developer)
        engine.SetLaunchFlag("developer");

    // Shared by the window, which calls it through window.boot, and the headless path. The bot is
    // started only after the scene has loaded, and not at all when level is null.
    auto boot = [&engine, level, seed] {
        platform::Status status = engine.scenes().LoadSceneNow(kFirstScene);
        if (status.Ok() && level)
            game::StartAutopilot(engine.world(), *level, seed);
        return status;
    };
    if (!options.headless) {
        std::string error;
        // Starting from kNoDisplay makes a backend that cannot be loaded end the same way as a
        // missing display: the program falls through to the headless run.
        int status = platform::kNoDisplay;
        if (platform::Backend* desktop = marlune::Desktop(error)) {
            platform::WindowOptions window;
            window.width = options.width;
            window.height = options.height;
            window.boot = boot; // after the window and the mixer are up, so the first sounds play
            status = desktop->WindowLoop(window)->Run(engine);
        } else {
            std::cerr << app.name << ": " << error << "\n";
        }
        // Any other status means the window loop did its work or failed for a reason of its own,
        // so the program ends with it.
        if (status != platform::kNoDisplay)
            return status;
        std::puts(options.script.empty() ? "marlune: no display found: playing a headless demo"
                                         : "marlune: no display found: running the script headless");
    }
    platform::Status loaded = boot();
    if (!loaded.Ok()) {
        std::cerr << app.name << ": " << loaded.error << "\n";
        return 2;
    }

    // Each step the soak asks for is one engine frame of 1/60 s. Status 0 needs both no hangs and
    // enough completed runs: with --soak 20, 19 completed runs give 1 even without a hang.
    if (options.soak > 0) {
        game::SoakReport report =
            game::RunSoak(engine.world(), options.soak, *level, seed, [&engine] { engine.Frame(1.0f / 60); });
        game::PrintSoak(report, std::cout);
        return report.hangs == 0 && report.runsCompleted >= options.soak ? 0 : 1;
    }

    // Declared before the hooks, which keep a reference to it, and shared with the demo's last
    // picture so that the renderer is created once.
    Pictures pictures(engine);
    platform::HeadlessHooks hooks = marlune::ScriptHooks(engine, seed);
    hooks.screenshot = [&pictures, &options](const std::string& file) {
        return pictures.Take(file, options.width, options.height);
    };
    // With no --script the script name is empty and kDemoScript is played instead.
    int status = platform::ScriptLoop(options.script, kDemoScript, hooks).Run(engine);
    if (options.script.empty()) {
        std::printf("marlune: ran the headless demo, scene \"%s\"\n",
                    engine.scenes().activeSceneName().c_str());
        // In the data directory: never into whatever folder the demo was started from.
        const platform::Result<std::string> shot = engine.dataDirectory().Path("marlune-demo.png");
        // A picture that cannot be taken only drops the message; the status returned is still that
        // of the script loop.
        if (shot.Ok() && pictures.Take(shot.value, options.width, options.height).Ok())
            std::printf("marlune: the last frame is in %s\n", shot.value.c_str());
    }
    return status;
}
