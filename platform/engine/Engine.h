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
//   5. Delayed calls (scaled time) and routines that are due; then the ad service (real-time
//      loads and countdown, its notifications).
//   6. Animators advance (scaled or unscaled time), apply curves and fire crossed events.
//   7. Visibility (OnBecameInvisible), deferred destroys, a requested scene load; last, the
//      audio voices advance by the frame's real time and the frame's sound changes reach
//      the backend.
//   8. Render (by the backend, after Frame returns).
// Time scale 0 stops scaled time, fixed steps and delayed calls; unscaled time, routines,
// the event system and unscaled animators keep running.

#include "platform/ads/LocalAdService.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Visibility.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Log.h"
#include "platform/system/Network.h"
#include "platform/system/Random.h"
#include "platform/system/Settings.h"
#include "platform/time/Invokes.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    Resources& resources() { return resources_; } // assets by path; the content files
    SceneManager& scenes() { return scenes_; }    // the running scene and loads
    Time& time() { return time_; }
    Invokes& invokes() { return invokes_; }
    Routines& routines() { return routines_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Calendar& calendar() { return calendar_; } // advanced by the real time of each frame
    Random& random() { return random_; }
    Network& network() { return network_; }
    DataDirectory& dataDirectory() { return dataDirectory_; } // where the save file lives
    Settings& settings() { return settings_; }                // settings.json of the data directory
    Physics& physics() { return physics_; }                   // trigger shapes and contacts
    Visibility& visibility() { return visibility_; }          // cameras, sprites seen, OnBecameInvisible
    Animation& animation() { return animation_; }             // the enabled animators, stepped at step 6
    EventSystem& eventSystem() { return eventSystem_; }       // UI pointer events, canvases, draw order
    Audio& audio() { return audio_; } // voices, listener pause and low-pass, the backend
    AdService& ads() { return ads_; } // rewarded videos and interstitials (the local stand-in)

    // Advances the game by one frame of `realSeconds` (see the order above).
    void Frame(float realSeconds);

    // Runs `hook` at the end of the construction of every engine made from now on (the game
    // registers its own asset loaders this way, from a static object).
    static void AddConstructionHook(std::function<void(Engine&)> hook);

    // Flags of the command line that the game reads ("developer").
    bool HasLaunchFlag(std::string_view flag) const;
    void SetLaunchFlag(std::string flag) { launchFlags_.push_back(std::move(flag)); }

    // The platform's application notifications, delivered to every active component.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    bool quitRequested() const { return quitRequested_; }

    // A failure the user must learn of beyond the log (progress that could not be saved): the
    // first one is kept until the program ends, which then reports it with a non-zero status.
    void ReportFailure(std::string message) {
        if (failure_.empty())
            failure_ = std::move(message);
    }
    const std::string& failure() const { return failure_; }

    // Content the game needs could not be loaded (a scene that does not build, a broken asset
    // file): the first message is kept, and the backends end the run on it, headless with
    // status 2, a window after showing it.
    void FailContent(std::string message) {
        if (contentFailure_.empty())
            contentFailure_ = std::move(message);
    }
    const std::string& contentFailure() const { return contentFailure_; }

private:
    Log log_;             // first: everything else may log while it is torn down
    Resources resources_; // before the world: assets outlive the objects that use them
    World world_;
    SceneManager scenes_;
    Time time_;
    Invokes invokes_;
    Routines routines_;
    Input input_;
    Calendar calendar_;
    Random random_;
    Network network_;
    DataDirectory dataDirectory_;
    Settings settings_;
    Physics physics_;
    Visibility visibility_;
    Animation animation_;
    EventSystem eventSystem_;
    Audio audio_;
    LocalAdService ads_;
    std::vector<PointerInput> pointerEvents_; // this frame's, kept to reuse its memory
    std::vector<std::string> launchFlags_;
    bool quitRequested_ = false;
    std::string failure_;
    std::string contentFailure_;
};

} // namespace platform
