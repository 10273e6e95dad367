#pragma once
// TestEngine: an engine for tests and benchmarks, held behind a pointer. A test reaches its
// subsystems by name as on the engine (engine.world(), engine.time()), through the Services the
// engine provides, and includes the header of each subsystem it uses: tests of the game and of
// a subsystem are not rebuilt when the engine's own header changes. The tests of the Engine
// class (its frame order) and of the backends, which take an Engine, use platform::Engine.

#include "platform/object/Services.h"

#include <memory>
#include <string>

namespace platform {
class AdService;
class Animation;
class AudioSystem;
class Calendar;
class DataDirectory;
class Device;
class Engine;
class EventSystem;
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
struct PlatformSettings;
} // namespace platform

class TestEngine {
public:
    TestEngine(); // content from the source tree, as every engine of the tests
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // The engine itself, for code that takes one.
    platform::Engine& engine() { return *engine_; }
    platform::Services& services() { return *services_; }
    operator platform::Services&() { return *services_; }

    platform::World& world() { return Get<platform::World>(); }
    platform::Resources& resources() { return Get<platform::Resources>(); }
    platform::SceneManager& scenes() { return Get<platform::SceneManager>(); }
    platform::Time& time() { return Get<platform::Time>(); }
    platform::Invokes& invokes() { return Get<platform::Invokes>(); }
    platform::Routines& routines() { return Get<platform::Routines>(); }
    platform::Input& input() { return Get<platform::Input>(); }
    platform::Log& log() { return Get<platform::Log>(); }
    platform::Calendar& calendar() { return Get<platform::Calendar>(); }
    platform::Random& random() { return Get<platform::Random>(); }
    platform::Network& network() { return Get<platform::Network>(); }
    platform::DataDirectory& dataDirectory() { return Get<platform::DataDirectory>(); }
    platform::PlatformSettings& settings() { return Get<platform::PlatformSettings>(); }
    platform::Physics& physics() { return Get<platform::Physics>(); }
    platform::Visibility& visibility() { return Get<platform::Visibility>(); }
    platform::Animation& animation() { return Get<platform::Animation>(); }
    platform::EventSystem& eventSystem() { return Get<platform::EventSystem>(); }
    platform::AudioSystem& audio() { return Get<platform::AudioSystem>(); }
    platform::AdService& ads() { return Get<platform::AdService>(); }
    platform::Device& device() { return Get<platform::Device>(); }

    // What the engine does besides its subsystems (see platform/engine/Engine.h).
    void Frame(float realSeconds);
    void SetLaunchFlag(std::string flag);
    void SetDevice(std::unique_ptr<platform::Device> device);
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    bool quitRequested() const;
    const std::string& failure() const;
    const std::string& contentFailure() const;

private:
    template <class T> T& Get() { return services_->Get<T>(); }

    std::unique_ptr<platform::Engine> engine_;
    platform::Services* services_;
};
