/*
 * Translates SDL events into queued pointer and key input and into quit and pause notifications
 * for the engine. Handle is the entry: it picks one mouse button or one finger as the active
 * pointer, converts its position to column coordinates and queues it. Window and background events
 * change three flags, which UpdatePause merges into a single paused state. The column is computed
 * at construction and on every accepted resize, and must match the one the renderer draws in, or
 * presses land beside their targets.
 */
#include "platform/sdl/DesktopInput.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// Scancodes name physical key positions, so A and D keep their place on other keyboard layouts. An
// unmapped key gives nullopt and queues nothing.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_A:
        return Key::A;
    case SDL_SCANCODE_D:
        return Key::D;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_GRAVE:
        return Key::Backquote;
    default:
        return std::nullopt;
    }
}

} // namespace

SDL_Rect GameColumn(int width, int height) {
    // A 1000 x 800 window gives a column 600 wide at x = 200; a 400 x 800 window is narrower than
    // 600, so the column fills it from x = 0.
    const int w = std::max(0, std::min(width, static_cast<int>(std::lround(height * 0.75))));
    return {(width - w) / 2, 0, w, std::max(0, height)};
}

DesktopInput::DesktopInput(Engine& engine, int width, int height)
    : engine_(engine), width_(width), height_(height), column_(GameColumn(width, height)) {
    engine_.input().SetScreenSize(column_.w, column_.h);
}

Vec2 DesktopInput::FromWindow(float x, float y) const {
    // Window rows count down from the top; the column's bottom row is y = 0.
    return {x - static_cast<float>(column_.x), static_cast<float>(height_ - 1) - y};
}

void DesktopInput::Press(Vec2 at) {
    // Remembered so that UpdatePause can lift a held finger where it was last seen.
    last_ = at;
    engine_.input().QueuePointer(PointerAction::Down, at);
}

void DesktopInput::Move(Vec2 at) {
    last_ = at;
    engine_.input().QueuePointer(PointerAction::Move, at);
}

void DesktopInput::Release(Vec2 at) {
    last_ = at;
    engine_.input().QueuePointer(PointerAction::Up, at);
}

void DesktopInput::Resize(int width, int height) {
    // A size without area is ignored, keeping the last usable column and screen size.
    if (width <= 0 || height <= 0)
        return;
    width_ = width;
    height_ = height;
    column_ = GameColumn(width, height);
    engine_.input().SetScreenSize(column_.w, column_.h);
}

void DesktopInput::Quit() {
    // Closing the last window makes SDL send both a window close and SDL_QUIT, so a second request
    // must do nothing.
    if (!engine_.quitRequested())
        engine_.ApplicationQuit();
}

void DesktopInput::UpdatePause() {
    // The causes overlap: a window may lose focus and be minimised together, and the game resumes
    // only when none of them remains.
    const bool paused = !focused_ || minimized_ || background_;
    if (paused == paused_)
        return;
    paused_ = paused;
    // The real button or finger release may never reach an inactive window, so it is queued here,
    // before the pause. Clearing the flags makes a late release event do nothing.
    if (paused && (mouseDown_ || fingerDown_)) {
        Release(last_);
        mouseDown_ = fingerDown_ = false;
    }
    engine_.ApplicationPause(paused);
}

void DesktopInput::Handle(const SDL_Event& e) {
    auto mouse = [this](int x, int y) { return FromWindow(static_cast<float>(x), static_cast<float>(y)); };
    // A touch's fraction of the window, as a mouse position (its bottom edge is the last row).
    auto touch = [this](const SDL_TouchFingerEvent& t) {
        // In a window 800 high, a touch at t.y = 1 becomes row 799, which FromWindow turns into y
        // = 0.
        return FromWindow(t.x * width_, t.y * height_ - 1);
    };
    // A press beside the column is on neither the game nor its controls.
    auto inColumn = [this](Vec2 at) { return at.x >= 0 && at.x < static_cast<float>(column_.w); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Only the press is tested against the column: a drag that began inside keeps reporting
        // positions outside it, and its release is still delivered. Mouse and finger exclude each
        // other, so the engine sees one pointer at a time.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_ &&
            !mouseDown_ && inColumn(mouse(e.button.x, e.button.y))) {
            mouseDown_ = true;
            Press(mouse(e.button.x, e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
            Move(mouse(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            Release(mouse(e.button.x, e.button.y));
        }
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !fingerDown_ && !mouseDown_ &&
            inColumn(touch(e.tfinger))) {
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            Press(touch(e.tfinger));
        }
        break;
    case SDL_FINGERMOTION:
        // Matching the id keeps a second finger from moving the pointer; the same test guards the
        // release below.
        if (fingerDown_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID && e.tfinger.fingerId == finger_)
            Move(touch(e.tfinger));
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID && e.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            Release(touch(e.tfinger));
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat)
            if (std::optional<Key> key = KeyOf(e.key.keysym.scancode))
                engine_.input().QueueKeyDown(*key);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Resize(e.window.data1, e.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Quit();
            break;
        default:
            break;
        }
        // Runs after every window event, which is harmless because an unchanged state returns
        // early.
        UpdatePause();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        UpdatePause();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        UpdatePause();
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Quit();
        break;
    default:
        break;
    }
}

} // namespace platform
