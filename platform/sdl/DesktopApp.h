#pragma once
// The desktop backend: a resizable portrait window (Options::width x height, 540 x 960 by
// default), frames driven by the real clock, the renderer drawing every frame with vsync,
// mouse or touch as the finger, Escape as the back key, and sound through the mixer when a
// device opens (silent otherwise).
//
// Each frame is as long as the real time since the one before, but at most kMaxFrameSeconds,
// so a stall does not unleash a burst of fixed steps. While the application is paused
// (focus lost, minimised) no frame runs; the time spent paused is not counted.

#include "platform/headless/CommandLine.h"
#include "platform/object/Vector.h"
#include "platform/system/Result.h"

#include <functional>
#include <string>

namespace platform {

class Engine;

struct DesktopHooks {
    // Runs once the window and the sound are up, before the first frame: load the first
    // scene here, so that its sounds go to the mixer. A failure ends the run with status 1.
    std::function<Status()> boot;
    Color clearColor{0, 0, 0, 1}; // what shows where nothing is drawn
    std::string title = "Marlune";
};

// RunDesktop's status when no display can be opened (nothing has run: fall back to headless).
constexpr int kNoDisplay = 69;
// The longest frame, real seconds.
constexpr float kMaxFrameSeconds = 0.1f;

// Runs the game in a window until it quits (closing the window quits). Returns 0 after a
// quit, 1 when `hooks.boot` fails, kNoDisplay when there is no display.
int RunDesktop(Engine& engine, const Options& options, const DesktopHooks& hooks);

} // namespace platform
