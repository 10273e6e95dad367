#pragma once
// Engine: the services of one running game and the frame that drives them.
//
// The frame, always in this order (Engine::Frame):
//   1. Input: pointer and key events of the frame are dispatched (event system, then keys).
//   2. Pending Start calls (a component's Start runs before its first FixedUpdate or Update).
//   3. Fixed steps: scaled time accumulates; per step of 0.02 s: FixedUpdate, then trigger
//      contacts are detected and OnTriggerEnter2D delivered.
//   4. Pending Start calls of objects created during the fixed steps, then Update of all
//      components in creation order.
//   5. Delayed calls (scaled time) and routines that are due.
//   6. Animators advance (scaled or unscaled time), apply curves and fire crossed events.
//   7. Visibility (OnBecameInvisible), deferred destroys, a requested scene load.
//   8. Render (by the backend, after Frame returns).
// Time scale 0 stops scaled time, fixed steps and delayed calls; unscaled time, routines,
// the event system and unscaled animators keep running.

#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/system/Calendar.h"
#include "platform/system/Log.h"
#include "platform/system/Network.h"
#include "platform/system/Random.h"
#include "platform/time/Invokes.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    Time& time() { return time_; }
    Invokes& invokes() { return invokes_; }
    Routines& routines() { return routines_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Calendar& calendar() { return calendar_; } // advanced by the real time of each frame
    Random& random() { return random_; }
    Network& network() { return network_; }

    // Advances the game by one frame of `realSeconds` (see the order above).
    void Frame(float realSeconds);

    // The platform's application notifications, delivered to every active component.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    bool quitRequested() const { return quitRequested_; }

private:
    Log log_; // first: everything else may log while it is torn down
    World world_;
    Time time_;
    Invokes invokes_;
    Routines routines_;
    Input input_;
    Calendar calendar_;
    Random random_;
    Network network_;
    std::vector<PointerInput> pointerEvents_; // this frame's, kept to reuse its memory
    bool quitRequested_ = false;
};

} // namespace platform
