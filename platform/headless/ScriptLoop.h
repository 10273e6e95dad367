#pragma once
// The headless backend's loop: no window, no sound device, virtual time. Every frame advances
// by exactly 1/60 s as the script asks, so a run with a fixed seed and clock repeats to the
// bit.

#include "platform/engine/AppLoop.h"
#include "platform/headless/ScriptRunner.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct HeadlessHooks {
    std::function<std::string()> sceneName;
    std::function<Status(const std::string& file)> screenshot; // null: no renderer
    std::function<std::string(const std::vector<ScriptSound>& sounds)> dump;
    std::function<Status(const std::string& level)> autopilot; // null: no bot
};

// The exit status of a run whose script passed while the game reported a failure
// (Engine::ReportFailure, e.g. progress that could not be saved).
inline constexpr int kFailureReported = 3;

class ScriptLoop final : public AppLoop {
public:
    // Runs the script file `path` ("-": standard input) or, when `path` is empty, the text
    // `demoScript`, on a booted engine.
    ScriptLoop(std::string path, std::string demoScript, HeadlessHooks hooks)
        : path_(std::move(path)), demoScript_(std::move(demoScript)), hooks_(std::move(hooks)) {}

    // The script's status (ScriptRunner), 2 for a script that cannot be read or parsed, or
    // kFailureReported. Messages start with the application's name.
    int Run(Engine& engine) override;

private:
    std::string path_;
    std::string demoScript_;
    HeadlessHooks hooks_;
};

} // namespace platform
