#pragma once
// The web backend: the game on the page's canvas. Frames follow the display
// (requestAnimationFrame), each as long as the real time since the one before but at most
// kMaxWebFrameSeconds; touch and mouse are the finger; Escape and the browser's back gesture
// are the back key; the page being hidden is the application's pause (the save is written
// then, and the page stores it), its return the resume. Nothing runs while hidden, and that
// time is not counted.
//
// The page (platform/web/runtime.js) preloads the pictures and fonts first, with a loading
// bar; the game boots on the first frame after that.

#include "platform/object/Vector.h"
#include "platform/system/Result.h"

#include <functional>
#include <string>

namespace platform {

class Engine;

struct WebHooks {
    // Loads the first scene, once the page is ready and the sound is installed. A failure is
    // shown on the page and ends the game.
    std::function<Status()> boot;
    // Instead of the player's loop: runs once after `boot` (a test script), returns the exit
    // status the page reports.
    std::function<int()> script;
    Color clearColor{0, 0, 0, 1};
};

// The longest frame, real seconds.
constexpr float kMaxWebFrameSeconds = 0.1f;

// Starts the game on `engine` (which must live as long as the page) and returns at once; the
// browser's frames drive it from then on.
void StartWeb(Engine& engine, const WebHooks& hooks);

// Tells the player on the page that the game cannot start, and why (also on the console).
void ShowWebFailure(const std::string& message);

// Renders the engine's current frame into the canvas at width x height pixels (laid out for a
// screen of that size, over `clear`) and keeps the picture under `name` for test drivers.
Status WebScreenshot(Engine& engine, const std::string& name, int width, int height, Color clear);

} // namespace platform
