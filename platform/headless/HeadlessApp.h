#pragma once
// The headless backend: no window, no sound device, virtual time. Every frame advances by
// exactly 1/60 s, so a run with a fixed seed and clock repeats to the bit.

#include "platform/headless/CommandLine.h"
#include "platform/headless/ScriptRunner.h"

#include <functional>
#include <string>

namespace platform {

class Engine;

struct HeadlessHooks {
    std::function<std::string()> sceneName;
    std::function<Status(const std::string& file)> screenshot; // null: no renderer
    std::function<std::string()> dump;
    std::function<Status(const std::string& level)> autopilot; // null: no bot
};

// The exit status of a run whose script passed while the game reported a failure
// (Engine::ReportFailure, e.g. progress that could not be saved).
inline constexpr int kFailureReported = 3;

// Runs the script of `options` (or, without one, the text `demoScript`) on a booted engine.
// Returns the process exit status: the script's (ScriptRunner), or kFailureReported.
int RunHeadless(Engine& engine, const Options& options, const HeadlessHooks& hooks,
                const std::string& demoScript);

} // namespace platform
