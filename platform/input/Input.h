#pragma once
// Input of the frame: the pointer (mouse and touch both become one finger) and the keys.
//
// Backends (the desktop window, the script driver) queue raw events between frames; frame
// step 1 hands the pointer events to the UI event system in order and latches the keys that
// went down, so game code sees the same thing whichever backend runs.
// Pointer positions are screen pixels with the origin at the bottom-left, y upward.

#include "platform/object/Vector.h"

#include <vector>

namespace platform {

enum class Key { Escape, Left, Right, Up, Down, A, D, Space, Enter, Backquote };

enum class PointerAction { Down, Move, Up };

struct PointerInput {
    PointerAction action;
    Vec2 position; // pixels, y upward
};

// What the event system passes to a component's pointer hooks.
struct PointerEvent {
    Vec2 position;       // pixels, y upward
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // drags: movement since the previous drag event (the first: since the press);
                         // other events: since the previous event of this press
    float pressTime = 0; // real seconds since start when it went down
    float time = 0;      // real seconds since start of this event
    bool dragging = false;
};

class Input {
public:
    // --- backend side ------------------------------------------------------------------
    void QueuePointer(PointerAction action, Vec2 position) { queued_.push_back({action, position}); }
    void QueueKeyDown(Key key) { queuedKeys_.push_back(key); }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // --- game side ---------------------------------------------------------------------
    // True during the frame in which the key went down.
    bool GetKeyDown(Key key) const {
        for (Key k : keysDown_)
            if (k == key)
                return true;
        return false;
    }
    bool pointerHeld() const { return pointerHeld_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // --- frame step 1 --------------------------------------------------------------------
    // Takes this frame's pointer events (the caller dispatches them) and latches the keys.
    void BeginFrame(std::vector<PointerInput>& pointerEvents) {
        pointerEvents.swap(queued_);
        queued_.clear();
        keysDown_.swap(queuedKeys_);
        queuedKeys_.clear();
        for (const PointerInput& e : pointerEvents) {
            pointerPosition_ = e.position;
            pointerHeld_ = e.action != PointerAction::Up;
        }
    }

private:
    std::vector<PointerInput> queued_;
    std::vector<Key> queuedKeys_;
    std::vector<Key> keysDown_;
    Vec2 pointerPosition_;
    bool pointerHeld_ = false;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
};

} // namespace platform
