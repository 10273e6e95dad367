#pragma once
// Test components: Recorder logs the trigger and visibility notices its object receives and can
// act inside them; Mover moves its object by a fixed amount at every physics step.

#include "platform/object/TypeBuilder.h"
#include "platform/physics/Collider2D.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

class Recorder : public platform::Component {
    PLATFORM_COMPONENT(Recorder)
public:
    // Entries "receiver<-other" for OnTriggerEnter2D, "receiver.invisible" for OnBecameInvisible.
    static std::vector<std::string>& Log();

    // Run after logging, so they may destroy the recorder's own object.
    std::function<void(Recorder&, platform::Collider2D& other)> onTrigger;
    std::function<void(Recorder&)> onInvisible;

    static void Describe(platform::TypeBuilder<Recorder>&) {}

    void OnTriggerEnter2D(platform::Collider2D& other) override {
        Log().push_back(gameObject().name() + "<-" + other.gameObject().name());
        if (onTrigger)
            onTrigger(*this, other);
    }
    void OnBecameInvisible() override {
        Log().push_back(gameObject().name() + ".invisible");
        if (onInvisible)
            onInvisible(*this);
    }
};

class Mover : public platform::Component {
    PLATFORM_COMPONENT(Mover)
public:
    platform::Vec3 perStep; // world units per fixed step

    static void Describe(platform::TypeBuilder<Mover>& t) { t.PLATFORM_FIELD(perStep); }
    void FixedUpdate() override { transform().TranslateWorld(perStep); }
};

} // namespace test
