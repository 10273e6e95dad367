/*
 * Gives tests a component whose overridden hooks append entries such as a.Awake to one static log,
 * so call order across objects can be compared as a list of strings. Its described fields and
 * operations also serve the tests of access by name.
 */
#pragma once
// A component that records the hooks it receives, for lifecycle tests.

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace test {

class Probe : public platform::Component {
    PLATFORM_COMPONENT(Probe)
public:
    static std::vector<std::string>& Log();

    int value = 0;
    float speed = 1;
    std::string label;
    platform::Ref<platform::GameObject> other;
    platform::Ref<Probe> peer;
    std::vector<platform::Ref<platform::Transform>> targets;
    // Left out of Describe, so tests read it directly.
    int calls = 0;

    void Ping() {
        ++calls;
        Log().push_back(name() + ".Ping");
    }
    void Add(int n) { value += n; }

    static void Describe(platform::TypeBuilder<Probe>& t) {
        t.PLATFORM_FIELD(value)
            .PLATFORM_FIELD(speed)
            .PLATFORM_FIELD(label)
            .PLATFORM_FIELD(other)
            .PLATFORM_FIELD(peer)
            .PLATFORM_FIELD(targets)
            .PLATFORM_OPERATION(Ping)
            .PLATFORM_OPERATION(Add);
    }

    void Awake() override { Log().push_back(name() + ".Awake"); }
    void OnEnable() override { Log().push_back(name() + ".OnEnable"); }
    void OnDisable() override { Log().push_back(name() + ".OnDisable"); }
    void Start() override { Log().push_back(name() + ".Start"); }
    void Update() override { Log().push_back(name() + ".Update"); }
    void FixedUpdate() override { Log().push_back(name() + ".FixedUpdate"); }
    void OnDestroy() override { Log().push_back(name() + ".OnDestroy"); }

private:
    // Read from the object at the time of the call, so the object must still be reachable during
    // OnDestroy.
    std::string name() const { return gameObject().name(); }
};

} // namespace test
