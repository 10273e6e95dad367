/*
 * Builds the callbacks through which a script run reaches the game: the scene name, the state dump
 * and the autopilot switch. The callbacks keep a reference to the engine, so it must outlive them,
 * while the seed is copied. The screenshot hook is left for the caller to fill.
 */
#include "app/ScriptHooks.h"

#include "bot/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/headless/Dump.h"
#include "platform/scene/SceneManager.h"

#include <string>

namespace marlune {

namespace {

const platform::DumpFields kDumpFields{"Panels", {"DontDestroy", "PlayerController"}};

} // namespace

platform::HeadlessHooks ScriptHooks(platform::Engine& engine, std::uint64_t seed) {
    platform::HeadlessHooks hooks;
    hooks.sceneName = [&engine] { return engine.scenes().activeSceneName(); };
    hooks.dump = [&engine](const std::vector<platform::ScriptSound>& sounds) {
        return platform::DumpState(engine.world(), engine.scenes().activeSceneName(), kDumpFields, sounds);
    };
    hooks.autopilot = [&engine, seed](const std::string& name) {
        // "off" is handled before the lookup because it is a command and not a level. An unknown
        // name returns a failure before anything is started or stopped.
        if (name == "off") {
            game::StopAutopilot(engine.world());
            return platform::Status{};
        }
        const game::AutopilotLevel* chosen = game::FindAutopilotLevel(name);
        if (!chosen)
            return platform::Status::Fail("no autopilot level \"" + name +
                                          "\" (beginner, player, expert or off)");
        game::StartAutopilot(engine.world(), *chosen, seed);
        return platform::Status{};
    };
    return hooks;
}

} // namespace marlune
