/*
 * Owns the subsystems of a running game and drives them one frame at a time. The constructor
 * builds them as one Parts object, provides them through the registry, registers asset loaders and
 * ties the end of a component to its delayed calls and routines. Frame then takes time, input,
 * game code, animation, clean-up and sound in a fixed order, where later steps rely on earlier
 * ones.
 */
#include "platform/engine/Engine.h"

#include "platform/ads/LocalAdService.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLoaders.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Sprite.h"
#include "platform/render/Visibility.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Device.h"
#include "platform/system/Exchange.h"
#include "platform/system/Log.h"
#include "platform/system/Network.h"
#include "platform/system/PlatformSettings.h"
#include "platform/system/Random.h"
#include "platform/time/Invokes.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"
#include "platform/time/TimeScheduler.h"
#include "platform/ui/EventSystem.h"

#include <vector>

namespace platform {
namespace {
// A function-local static is built on first use, so a hook can be added during the static
// initialisation of another source file, whatever the order.
std::vector<std::function<void(Engine&)>>& ConstructionHooks() {
    static std::vector<std::function<void(Engine&)>> hooks;
    return hooks;
}
} // namespace

// Members are built from top to bottom and destroyed in reverse, so a part that is handed another
// one, as scenes is handed world, belongs below it.
struct Engine::Parts {
    explicit Parts(Engine& engine)
        : resources(engine), world(&engine, true), scenes(world, resources, log),
          scheduler(invokes, routines), ads(std::make_unique<LocalAdService>(engine)) {}

    Log log;             // first: everything else may log while it is torn down
    Resources resources; // before the world: assets outlive the objects that use them
    World world;
    SceneManager scenes;
    Time time;
    Invokes invokes;
    Routines routines;
    TimeScheduler scheduler;
    Input input;
    Calendar calendar;
    Random random;
    Network network;
    Exchange exchange;
    DataDirectory dataDirectory;
    PlatformSettings settings;
    Physics physics;
    Visibility visibility;
    Animation animation;
    EventSystem eventSystem;
    AudioSystem audio;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<Device> device = std::make_unique<Device>();
    std::vector<PointerInput> pointerEvents; // this frame's, kept to reuse its memory
    std::vector<std::string> launchFlags;
};

// The list is shared by the whole process and reaches only engines built afterwards. A hook must
// not add another: growing the vector would invalidate the constructor's loop over it.
void Engine::AddConstructionHook(std::function<void(Engine&)> hook) {
    ConstructionHooks().push_back(std::move(hook));
}

Engine::Engine(Application app) : application_(std::move(app)) {
    // The subsystems reach each other through the registry while they are built.
    Provide<Engine>(*this);
    // parts_ is still null while the parts are being built, so their constructors cannot use
    // accessors such as world() on the engine they are given.
    parts_ = std::make_unique<Parts>(*this);
    Parts& p = *parts_;
    Provide(p.log);
    Provide(p.resources);
    Provide(p.world);
    Provide(p.scenes);
    Provide(p.time);
    Provide(p.invokes);
    Provide(p.routines);
    Provide<Scheduler>(p.scheduler);
    Provide(p.input);
    Provide(p.calendar);
    Provide(p.random);
    Provide(p.network);
    Provide(p.exchange);
    Provide(p.dataDirectory);
    Provide(p.settings);
    Provide(p.physics);
    Provide(p.visibility);
    Provide(p.animation);
    Provide(p.eventSystem);
    Provide(p.audio);
    Provide<AdService>(*p.ads);
    Provide<Device>(*p.device);

    p.resources.SetRootDirectory(application_.assetsDirectory);
    p.resources.SetGeneratedDirectory(application_.generatedDirectory);
    SetCurrentAssetSource(&p.resources);
    RegisterAudioClipLoader(p.resources);
    RegisterAnimationLoaders(p.resources);
    RegisterSpriteLoader(p.resources);
    // The lambdas refer to the heap object behind p, which outlives this constructor. Without this
    // one, a delayed call or routine could outlast its component.
    p.world.onComponentDestroyed = [&p](Component& c) {
        p.invokes.CancelAll(c);
        p.routines.StopAll(c);
    };
    // Deactivation stops routines only; pending delayed calls are left in place.
    p.world.onComponentDeactivated = [&p](Component& c) { p.routines.StopAll(c); };
    p.invokes.SetLog(&p.log);
    p.resources.onContentFailure = [this](const std::string& message) { FailContent(message); };
    for (const auto& hook : ConstructionHooks())
        hook(*this);
}

// parts_ is destroyed after this body, and in it invokes and routines go before world. With the
// callbacks cleared, components that end with the world cannot call into them.
Engine::~Engine() {
    parts_->world.onComponentDestroyed = nullptr;
    parts_->world.onComponentDeactivated = nullptr;
}

World& Engine::world() {
    return parts_->world;
}
Resources& Engine::resources() {
    return parts_->resources;
}
SceneManager& Engine::scenes() {
    return parts_->scenes;
}
Time& Engine::time() {
    return parts_->time;
}
Invokes& Engine::invokes() {
    return parts_->invokes;
}
Routines& Engine::routines() {
    return parts_->routines;
}
Input& Engine::input() {
    return parts_->input;
}
Log& Engine::log() {
    return parts_->log;
}
Calendar& Engine::calendar() {
    return parts_->calendar;
}
Random& Engine::random() {
    return parts_->random;
}
Network& Engine::network() {
    return parts_->network;
}

Exchange& Engine::exchange() {
    return parts_->exchange;
}
DataDirectory& Engine::dataDirectory() {
    return parts_->dataDirectory;
}
PlatformSettings& Engine::settings() {
    return parts_->settings;
}
Physics& Engine::physics() {
    return parts_->physics;
}
Visibility& Engine::visibility() {
    return parts_->visibility;
}
Animation& Engine::animation() {
    return parts_->animation;
}
EventSystem& Engine::eventSystem() {
    return parts_->eventSystem;
}
AudioSystem& Engine::audio() {
    return parts_->audio;
}
AdService& Engine::ads() {
    return *parts_->ads;
}

// The service must not be null. The assignment destroys the previous one, so references obtained
// from ads() end here and the new service has to be provided again; SetDevice works the same way.
void Engine::SetAdService(std::unique_ptr<AdService> service) {
    parts_->ads = std::move(service);
    Provide<AdService>(*parts_->ads);
}

Device& Engine::device() {
    return *parts_->device;
}

void Engine::SetDevice(std::unique_ptr<Device> device) {
    parts_->device = std::move(device);
    Provide<Device>(*parts_->device);
}

void Engine::Frame(float realSeconds) {
    Parts& p = *parts_;
    // While an advertisement is on screen the game is suspended, as a phone suspends it under
    // a full-screen advertisement: its clocks stand still, no component, delayed call, routine
    // or animator runs and its sound is held; only the pointer (the advertisement's close
    // button), the advertisement service and drawing go on.
    const bool suspended = p.ads->IsShowing();
    int fixedSteps = p.time.BeginFrame(realSeconds, suspended);
    p.invokes.SetNow(p.time.time());
    p.routines.BeginFrame(p.time.unscaledTime(), p.time.time());
    // The calendar moves on by real seconds even while the game is suspended.
    p.calendar.Advance(realSeconds);
    p.audio.SetSuspended(suspended);

    p.input.BeginFrame(p.pointerEvents); // 1: input (event system, then keys)
    p.eventSystem.Dispatch(p.pointerEvents, p.time.realtimeSinceStartup());
    if (!suspended) {
        // Starts components created up to now, input handlers included, before the fixed steps;
        // the second pass below catches those created during the steps, before RunUpdate.
        p.world.RunPendingStarts();            // 2
        for (int i = 0; i < fixedSteps; ++i) { // 3
            // The flag spans the physics step too, so code that runs on trigger contacts also
            // counts as inside a fixed step.
            p.time.SetInFixedStep(true);
            p.world.RunFixedUpdate();
            p.physics.Step(); // trigger contacts
            p.time.SetInFixedStep(false);
        }
        p.world.RunPendingStarts(); // 4
        p.world.RunUpdate();
        p.invokes.Run(p.time.time()); // 5
        p.routines.Run();
    }
    // An advertisement that opens or closes here affects the game from the next frame on, because
    // suspended was read at the top.
    p.ads->Update();
    if (!suspended)
        p.animation.Step(p.time.deltaTime(), p.time.unscaledDeltaTime()); // 6: animators
    // 7: visibility, then deferred destroys, then a requested scene load
    p.visibility.Run();
    // Destroys and scene loads are processed under an advertisement as well.
    p.world.FlushDestroys();
    p.scenes.Update();
    // Audio last: every start, stop and destroy of the frame is in, so each voice reaches
    // the backend once with the frame's final state.
    p.audio.Update(p.time.unscaledDeltaTime());
}

// Compares the whole text, case included, so a flag set twice does no harm.
bool Engine::HasLaunchFlag(std::string_view flag) const {
    for (const std::string& f : parts_->launchFlags)
        if (f == flag)
            return true;
    return false;
}

void Engine::SetLaunchFlag(std::string flag) {
    parts_->launchFlags.push_back(std::move(flag));
}

void Engine::ApplicationPause(bool paused) {
    parts_->world.BroadcastApplicationPause(paused);
}

// Components hear of the quit before the flag is set. The flag only records the request; it does
// not cut short a Frame in progress.
void Engine::ApplicationQuit() {
    parts_->world.BroadcastApplicationQuit();
    quitRequested_ = true;
}

} // namespace platform
