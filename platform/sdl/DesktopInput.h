#pragma once
// DesktopInput: turns the window's SDL events into the engine's input and application
// notifications.
//
// - The finger: the left mouse button, or the first finger to touch (others are ignored
//   until it lifts). Positions become window pixels with y upward. Mouse events SDL makes up
//   from touches, and touch events it makes up from the mouse, are ignored.
// - Keys: Escape and the phone's back key are Key::Escape; the arrows, A, D, Space and
//   Enter map to their keys. Held-key repeats are ignored.
// - A resize sets the engine's screen size. Closing the window is ApplicationQuit. Losing
//   the focus, being minimised or sent to the background is ApplicationPause(true) (a held
//   finger is released first); coming back is ApplicationPause(false), once per change.

#include <SDL.h>

namespace platform {

class Engine;

class DesktopInput {
public:
    // The window is `width` x `height` pixels (the size mouse events are measured in).
    DesktopInput(Engine& engine, int width, int height);

    void Handle(const SDL_Event& event);

    // Paused by a lost focus, a minimised window or the background.
    bool paused() const { return paused_; }

private:
    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    void Resize(int width, int height);
    void UpdatePause();
    void Quit(); // once, whichever event asks first

    Engine& engine_;
    int width_, height_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    float lastX_ = 0, lastY_ = 0; // pixels, y up
    bool focused_ = true, minimized_ = false, background_ = false;
    bool paused_ = false;
};

} // namespace platform
