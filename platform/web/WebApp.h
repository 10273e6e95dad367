#pragma once
// The web backend: the game on the page's canvas. Frames follow the display
// (requestAnimationFrame), each as long as the real time since the one before but at most
// kMaxWebFrameSeconds; touch and mouse are the finger; Escape and the browser's back gesture
// are the back key; the page being hidden is the application's pause (the save is written
// then, and the page stores it), its return the resume. Nothing runs while hidden, and that
// time is not counted.
//
// The page's clipboard, downloads, paste field and file chooser are the engine's Exchange while
// the page runs (WebExchange, platform/web/exchange.js).
//
// The page (platform/web/runtime.js) preloads the pictures and fonts first, with a loading
// bar; the game boots on the first frame after that.

#include "platform/engine/AppLoop.h"
#include "platform/render/ScreenCapture.h"

#include <functional>
#include <string>

namespace platform {

// The longest frame, real seconds.
constexpr float kMaxWebFrameSeconds = 0.1f;

struct WebOptions {
    // Loads the first scene, once the page is ready and the sound is installed. A failure is
    // shown on the page and ends the game.
    std::function<Status()> boot;
    // Instead of the player's frames: runs once after `boot` (a test driver's script) and
    // returns the exit status the page reports.
    std::function<int()> script;
};

class WebLoop final : public AppLoop {
public:
    explicit WebLoop(WebOptions options) : options_(std::move(options)) {}
    // Starts the game and returns at once (0): the browser's frames drive it from then on, so
    // `engine` must live as long as the page.
    int Run(Engine& engine) override;

private:
    WebOptions options_;
};

// Pictures of the current frame drawn on the page's canvas, written as PNG files and kept on
// the page under their path for test drivers.
class WebCapture final : public ScreenCapture {
public:
    explicit WebCapture(Engine& engine) : engine_(engine) {}
    Status Take(const std::string& pngPath, int width, int height, Color clear = {0, 0, 0, 1}) override;

private:
    Engine& engine_;
};

// Whether the page's frames have started the game (booted it).
bool WebGameRunning();

// Tells the player on the page that the game cannot start, and why (also on the console).
void ShowWebFailure(const std::string& message);

} // namespace platform
