#pragma once
// AppLoop: what drives an engine's frames, one per backend. The desktop loop follows the real
// clock and draws every frame in a window, the headless one steps 1/60 s per frame as a script
// asks, and a browser's loop runs a frame on each animation frame. app/ chooses one, boots the
// engine and hands it over.

#include "platform/system/Result.h"

#include <functional>

namespace platform {

class Engine;

// Run's status when the loop could not start (no display for a window): nothing has run, and
// the caller may fall back to another loop.
inline constexpr int kNoDisplay = 69;

class AppLoop {
public:
    virtual ~AppLoop() = default;

    // Runs `engine`'s frames until the run ends (the game quits, the script is over, content
    // failed); returns the process's exit status. A loop whose host owns the frames (a
    // browser) does not return: the engine must outlive the call.
    virtual int Run(Engine& engine) = 0;
};

// What a loop with a window needs beyond the engine.
struct WindowOptions {
    int width = 540; // the window, pixels
    int height = 960;
    // Runs once the window and the sound are up, before the first frame: load the first scene
    // here, so that its sounds reach the device. A failure ends the run with status 2.
    std::function<Status()> boot;
};

} // namespace platform
