#include "platform/sdl/DesktopApp.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/DesktopExchange.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlRenderTarget.h"
#include "platform/system/Exchange.h"
#include "platform/system/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

namespace platform {
namespace {

constexpr int kDefaultRefreshHz = 60;
constexpr int kPausedWaitMs = 100;

// Drivers that open no window anyone can see.
bool IsInvisibleDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// A display that is there but cannot be used says why; the caller says what happens instead.
int NoDisplay(const Application& app, const std::string& why) {
    std::cerr << app.name << ": cannot open a window (" << why << ")\n";
    return kNoDisplay;
}

// No display server to talk to, and no video driver asked for: the video library would only
// fail, and print its own complaints on the way.
bool NoDisplayServer() {
#ifdef __linux__
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != 0;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

// The window, its renderer and the video subsystem, closed in the right order.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

int DesktopLoop::Run(Engine& engine) {
    const Application& app = engine.application();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");       // a mouse is not a touch screen
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // the back key reaches the game
    if (NoDisplayServer())
        return kNoDisplay;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return NoDisplay(app, SDL_GetError());
    Window w;
    if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()))
        return kNoDisplay;
    w.window =
        SDL_CreateWindow(app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                         options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window)
        return NoDisplay(app, SDL_GetError());
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer)
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer)
        return NoDisplay(app, SDL_GetError());
    // Presenting waits for the display's refresh when vsync works; where it does not (no
    // vsync, or a driver that only claims it), the loop sleeps to the same pace.
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(w.window);
    const int refreshHz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : kDefaultRefreshHz;
    const double period = 1.0 / refreshHz;

    MixerAudioBackend* mixer = InstallDesktopAudio(engine); // null: silent
    int status = 0;
    {
        SdlRenderTarget target(w.renderer, engine.log(), true);
        Renderer renderer(engine);
        renderer.clearColor = app.clearColor;
        int width = 0, height = 0;
        SDL_GetWindowSize(w.window, &width, &height);
        DesktopInput input(engine, width, height);
        // The desktop's clipboard and dropped files while the window is up.
        DesktopExchange exchange;
        exchange.SetFolder(engine.exchange().folder());
        engine.Provide<Exchange>(exchange);
        auto handle = [&](SDL_Event& event) {
            if (event.type == SDL_DROPFILE) {
                exchange.Dropped(event.drop.file);
                SDL_free(event.drop.file);
                return;
            }
            input.Handle(event);
        };

        // Content the game cannot do without is told on screen, and the game closes.
        auto fail = [&](const std::string& message) {
            std::cerr << app.name << ": " << message << "\n";
            const std::string heading = app.title + " cannot go on";
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, heading.c_str(), message.c_str(), w.window);
            status = 2;
        };
        Status booted = options_.boot ? options_.boot() : Status{};
        if (!booted.Ok())
            fail(booted.error);
        Uint64 last = SDL_GetPerformanceCounter();
        while (status == 0 && !engine.quitRequested()) {
            SDL_Event event;
            if (input.paused() && SDL_WaitEventTimeout(&event, kPausedWaitMs))
                handle(event);
            while (SDL_PollEvent(&event))
                handle(event);
            if (engine.quitRequested())
                break;
            if (mixer)
                mixer->Suspend(input.paused());
            // Time spent paused passes between two iterations without a frame: it is dropped.
            const Uint64 now = SDL_GetPerformanceCounter();
            const double seconds = Seconds(last, now);
            last = now;
            if (!input.paused())
                engine.Frame(static_cast<float>(std::min<double>(seconds, kMaxFrameSeconds)));
            if (!engine.contentFailure().empty()) {
                fail(engine.contentFailure());
                break;
            }
            renderer.Render(target);
            SDL_RenderPresent(w.renderer);
            const double spent = Seconds(now, SDL_GetPerformanceCounter());
            if (spent < 0.75 * period)
                SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        }
        engine.Provide<Exchange>(engine.exchange());
    }
    // The mixer goes before SDL does.
    engine.audio().SetBackend(std::make_unique<RecordingAudioBackend>());
    return status;
}

} // namespace platform
