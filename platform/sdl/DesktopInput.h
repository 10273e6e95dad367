#pragma once
// DesktopInput: turns the window's SDL events into the engine's input and application
// notifications.
//
// - The finger: the left mouse button, or the first finger to touch (others are ignored
//   until it lifts). Positions become window pixels with y upward. Mouse events SDL makes up
//   from touches, and touch events it makes up from the mouse, are ignored.
// - Keys: Escape and the phone's back key are Key::Escape; the arrows, A, D, Space and
//   Enter map to their keys. Held-key repeats are ignored.
// - The game plays in a column of the window (GameColumn): its screen size is the column's, the
//   finger's positions are measured from the column's left edge, and a press beside the
//   column is not the game's. A resize sets the screen size again. Closing the window is ApplicationQuit.
//   Losing the focus, being minimised or sent to the background is ApplicationPause(true) (a held finger is
//   released first); coming back is ApplicationPause(false), once per change.

#include "platform/object/Vector.h"

#include <SDL.h>

namespace platform {

class Engine;

// The game's column in a window of `width` x `height` pixels: the whole height, at most 3:4 of
// it wide, centred; a landscape window shows bars beside it, as the page does in a browser.
SDL_Rect GameColumn(int width, int height);

class DesktopInput {
public:
    // The window is `width` x `height` pixels (the size mouse events are measured in).
    DesktopInput(Engine& engine, int width, int height);

    void Handle(const SDL_Event& event);

    // Paused by a lost focus, a minimised window or the background.
    bool paused() const { return paused_; }

private:
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    void Resize(int width, int height);
    void UpdatePause();
    void Quit(); // once, whichever event asks first

    // The finger's position in the column, y up, from window pixels (y down) or a touch's
    // fraction of the window.
    Vec2 FromWindow(float x, float y) const;

    Engine& engine_;
    int width_, height_;
    SDL_Rect column_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    Vec2 last_; // pixels of the column, y up
    bool focused_ = true, minimized_ = false, background_ = false;
    bool paused_ = false;
};

} // namespace platform
