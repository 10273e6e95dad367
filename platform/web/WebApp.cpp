/*
 * Drives the game from the browser's frame callbacks. Run installs the sound, the exchange and the
 * preload, then hands Tick to Emscripten; Tick waits for the page, boots once and from then on
 * advances and draws one frame per call. The page's own calls arrive between frames and reach the
 * same WebGame through one global pointer, so they do nothing while it is null. Pointer and key
 * events also need a booted game, while size and visibility are taken earlier. WebCapture draws an
 * extra picture on request at a size of its own.
 */
#include "platform/web/WebApp.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/StreamedClip.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/Value.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebBridge.h"
#include "platform/web/WebExchange.h"
#include "platform/web/WebRenderTarget.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

namespace platform {
namespace {

// web_key uses the page's number as an index here, so inserting or moving an entry changes what
// the numbers after it mean: 0 is Escape, 9 is Backquote.
constexpr Key kKeys[] = {Key::Escape, Key::Left, Key::Right, Key::Up,    Key::Down,
                         Key::A,      Key::D,    Key::Space, Key::Enter, Key::Backquote};

// The page's one game.
struct WebGame {
    WebGame(Engine& e, const WebOptions& o) : engine(e), options(o) {}
    Engine& engine;
    WebOptions options;
    WebRenderTarget target;
    std::unique_ptr<Renderer> renderer;
    bool booted = false;
    bool paused = false;
    // True from a queued press until its release is queued, which keeps presses and releases in
    // pairs.
    bool pointerDown = false;
    Vec2 lastPointer;
    double last = 0; // milliseconds
};

// Null until Run; the game is never deleted, because the browser's frames go on after Run has
// returned.
WebGame* game = nullptr;

// An empty message is an ordinary quit: the frames end and nothing is shown.
void Stop(const std::string& message) {
    emscripten_cancel_main_loop();
    if (!message.empty())
        ShowWebFailure(message);
}

void Tick() {
    WebGame& g = *game;
    if (!g.booted) {
        if (!web_page_ready())
            return;
        // Set before the boot function is called, so WebGameRunning is already true for whatever
        // that function runs.
        g.booted = true;
        if (!g.options.script) // a script sets its own screen size
            g.engine.input().SetScreenSize(web_canvas_width(), web_canvas_height());
        Status booted = g.options.boot ? g.options.boot() : Status{};
        if (!booted.Ok())
            return Stop(g.engine.application().title + " cannot go on: " + booted.error);
        // A script runs to its end inside this one call. The loop is cancelled first and no
        // renderer is made, so no player's frame follows.
        if (g.options.script) {
            emscripten_cancel_main_loop();
            web_page_script_done(g.options.script());
            return;
        }
        g.renderer = std::make_unique<Renderer>(g.engine);
        g.renderer->clearColor = g.engine.application().clearColor;
        // The clock starts after booting, so loading time does not count towards the first frame.
        g.last = emscripten_get_now();
    }
    const double now = emscripten_get_now();
    const double seconds = (now - g.last) / 1000;
    g.last = now;
    if (g.paused)
        return; // the time spent paused is dropped
    // A gap of 16 ms advances the game by 0.016 s; a gap of 2 s is cut to 0.1 s, so a stall cannot
    // cause one huge step.
    g.engine.Frame(static_cast<float>(std::min<double>(seconds, kMaxWebFrameSeconds)));
    // Looked at after the frame's logic and before drawing, so a frame that failed is not drawn.
    if (!g.engine.contentFailure().empty())
        return Stop(g.engine.application().title + " cannot go on: " + g.engine.contentFailure());
    if (g.engine.quitRequested())
        return Stop({});
    const double logic = emscripten_get_now();
    g.renderer->Render(g.target);
    web_page_frame_cost(logic - now, emscripten_get_now() - logic);
}

} // namespace

void ShowWebFailure(const std::string& message) {
    std::cerr << message << "\n";
    EM_ASM({ WebRuntime.showMessage(UTF8ToString($0)); }, message.c_str());
}

int WebLoop::Run(Engine& engine) {
    engine.audio().SetBackend(std::make_unique<WebAudioBackend>());
    RegisterStreamedClipLoader(engine.resources());
    // The options are copied but the engine is held by reference.
    game = new WebGame(engine, options_);
    static WebExchange exchange; // the page's clipboard, downloads and paste field, for the page's life
    engine.Provide<Exchange>(exchange);
    // web_hidden reports changes only, so the state at the start is asked for here. A game that
    // starts paused still boots in Tick; only its frames wait.
    game->paused = web_page_hidden();
    const Application& app = engine.application();
    web_page_preload((app.assetsDirectory + "/art").c_str(),
                     (app.assetsDirectory + "\n" + app.generatedDirectory).c_str());
    // A rate of 0 means the browser's requestAnimationFrame; false makes the call return normally
    // instead of unwinding the stack, so Run can return.
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}

bool WebGameRunning() {
    return game && game->booted;
}

Status WebCapture::Take(const std::string& pngPath, int width, int height, Color clear) {
    Engine& engine = engine_;
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return Status::Fail("a screenshot of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels cannot be drawn");
    web_canvas_force_size(width, height);
    Input& input = engine.input();
    // The renderer sees the screenshot's size through the input, so the player's size is kept here
    // and put back after drawing.
    const int screenWidth = input.screenWidth(), screenHeight = input.screenHeight();
    input.SetScreenSize(width, height);
    static WebRenderTarget target; // keeps the pictures' ids for every screenshot
    Renderer renderer(engine);
    renderer.clearColor = clear;
    renderer.Render(target);
    input.SetScreenSize(screenWidth, screenHeight);
    if (!web_page_keep_canvas(pngPath.c_str()))
        return Status::Fail("the picture could not be written to " + pngPath);
    return {};
}

} // namespace platform

// --- called by the page ----------------------------------------------------------------------
extern "C" {

// A finger (or the mouse's left button): 0 down, 1 move, 2 up; canvas pixels, y upward.
EMSCRIPTEN_KEEPALIVE void web_pointer(int action, float x, float y) {
    using platform::PointerAction;
    if (!platform::game || !platform::game->booted || platform::game->paused || action < 0 || action > 2)
        return;
    platform::WebGame& g = *platform::game;
    const PointerAction a = action == 0   ? PointerAction::Down
                            : action == 1 ? PointerAction::Move
                                          : PointerAction::Up;
    // With no finger down, Down gives true == false and passes, while Move and Up give false ==
    // false and are dropped. With one down it is the other way round.
    if ((a == PointerAction::Down) == g.pointerDown)
        return; // one finger at a time: a second press, or a move or release with none down
    if (a != PointerAction::Move)
        g.pointerDown = a == PointerAction::Down;
    g.lastPointer = {x, y};
    g.engine.input().QueuePointer(a, {x, y});
}

// A key going down, by its index in platform::Key's order.
EMSCRIPTEN_KEEPALIVE void web_key(int key) {
    if (!platform::game || !platform::game->booted || key < 0 ||
        key >= static_cast<int>(std::size(platform::kKeys)))
        return;
    platform::game->engine.input().QueueKeyDown(platform::kKeys[key]);
}

EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
    if (platform::game && width > 0 && height > 0)
        platform::game->engine.input().SetScreenSize(width, height);
}

// The page hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void web_hidden(int hidden) {
    // A report that changes nothing is dropped, so the engine gets one pause for each resume.
    if (!platform::game || platform::game->paused == (hidden != 0))
        return;
    platform::WebGame& g = *platform::game;
    g.paused = hidden != 0;
    g.last = emscripten_get_now();
    // Before booting only the flag is kept; the engine is not told.
    if (!g.booted)
        return;
    // web_pointer ignores the page while paused, so the real release would be lost and the finger
    // would stay down after the return.
    if (g.paused && g.pointerDown) { // a finger down when the page went away is lifted
        g.engine.input().QueuePointer(platform::PointerAction::Up, g.lastPointer);
        g.pointerDown = false;
    }
    g.engine.ApplicationPause(g.paused);
}
}
