#pragma once
// The desktop backend's loop: a resizable portrait window (WindowOptions::width x height),
// frames driven by the real clock, the renderer drawing every frame with vsync, mouse or
// touch as the finger, Escape as the back key, and sound through the mixer when a
// device opens (silent otherwise).
//
// Each frame is as long as the real time since the one before, but at most kMaxFrameSeconds,
// so a stall does not unleash a burst of fixed steps. While the application is paused
// (focus lost, minimised) no frame runs; the time spent paused is not counted.

#include "platform/engine/AppLoop.h"

namespace platform {

// The longest frame, real seconds.
constexpr float kMaxFrameSeconds = 0.1f;

// Runs the game in a window of the application's title until it quits (closing the window
// quits). Run returns 0 after a quit, 2 when `options.boot` fails or content fails,
// kNoDisplay when there is no display.
class DesktopLoop final : public AppLoop {
public:
    explicit DesktopLoop(WindowOptions options) : options_(std::move(options)) {}
    int Run(Engine& engine) override;

private:
    WindowOptions options_;
};

} // namespace platform
