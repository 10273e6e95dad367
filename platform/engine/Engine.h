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
// While an advertisement is on screen (AdService::IsShowing at the frame's start) the game is
// suspended: only steps 1, the ad service of step 5, 7 and 8 run; scaled and unscaled time
// stand still, real time runs on, and every voice is held.
//
// The engine is also the registry of its subsystems (Services): components, of the engine and
// of the game, reach them through their world, never through this header, which is for code
// that owns or drives an engine or needs the Engine itself (launch flags, failures, quitting).
// Include the header of each subsystem you use beside this one.

#include "platform/engine/Application.h"
#include "platform/object/Services.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AdService;
class Animation;
class AudioSystem;
class Calendar;
class DataDirectory;
class EventSystem;
class Exchange;
class Input;
class Invokes;
class Log;
class Network;
class Physics;
class Random;
class Resources;
class Routines;
class SceneManager;
class Time;
class Visibility;
class World;
class Device;
struct PlatformSettings;

class Engine : public Services {
public:
    // An engine for `app`: its content is read from app.assetsDirectory. Without one (the
    // engine's own tests), the content root is empty until a construction hook sets it.
    explicit Engine(Application app = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world();
    Resources& resources(); // assets by path; the content files
    SceneManager& scenes(); // the running scene and loads
    Time& time();
    Invokes& invokes();
    Routines& routines();
    Input& input();
    Log& log();
    Calendar& calendar(); // advanced by the real time of each frame
    Random& random();
    Network& network();
    // The clipboard and the player's files; a backend with its own provides it in this one's
    // place while it runs (Provide<Exchange>), this one staying the headless default.
    Exchange& exchange();
    DataDirectory& dataDirectory(); // where the save file lives
    PlatformSettings& settings();   // the settings file of the data directory
    Physics& physics();             // trigger shapes and contacts
    Visibility& visibility();       // cameras, sprites seen, OnBecameInvisible
    Animation& animation();         // the enabled animators, stepped at step 6
    EventSystem& eventSystem();     // UI pointer events, canvases, draw order
    AudioSystem& audio();           // voices, listener pause and low-pass, the backend
    AdService& ads();               // rewarded videos and interstitials
    Device& device();               // vibration and the system's preferences
    const Application& application() const { return application_; }

    // The advertisement service app/ chooses; until then, and without one, the local stand-in
    // (LocalAdService). Set it before the first scene loads: nothing may hold the old one.
    void SetAdService(std::unique_ptr<AdService> service);

    // The device the backend or app/ knows of; until then the null device (platform/system/Device.h).
    // Set it before the first scene loads.
    void SetDevice(std::unique_ptr<Device> device);

    // Advances the game by one frame of `realSeconds` (see the order above).
    void Frame(float realSeconds);

    // Runs `hook` at the end of the construction of every engine made from now on (the game
    // registers its own asset loaders this way, from a static object).
    static void AddConstructionHook(std::function<void(Engine&)> hook);

    // Flags of the command line that the game reads ("developer").
    bool HasLaunchFlag(std::string_view flag) const;
    void SetLaunchFlag(std::string flag);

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
    Application application_;
    struct Parts; // every subsystem, in the order they are built
    std::unique_ptr<Parts> parts_;
    bool quitRequested_ = false;
    std::string failure_;
    std::string contentFailure_;
};

} // namespace platform
