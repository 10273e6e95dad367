#pragma once
// TapToPlay: the start screen. Taps count after half a second; a tap that moved less than
// 7.5 pixels starts the run. Every 7.5 seconds an animal wanders across the sea behind it.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

#include <vector>

namespace platform {
class Template;
}

namespace game {

class Scripts;

class TapToPlay : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(TapToPlay)
public:
    platform::Ref<Scripts> s;
    std::vector<platform::AssetRef<platform::Template>> animals;
    bool play = false;

    static void Describe(platform::TypeBuilder<TapToPlay>& t);

    void Start() override { Invoke("Play", 0.5f); }
    void Play() { play = true; }
    // Spawns one animal just beyond the top or bottom of the view, over the water between the
    // rock walls, heading across the view to a point over the water at the other side.
    void Animals();
    // Half the width of the water an animal may swim over, world units either side of the
    // middle (the walls' inner edges are 2.5 out; an animal is about a unit wide).
    static constexpr float kWaterHalfWidth = 1.9f;

    unsigned PointerHooks() const override { return platform::PointerHook::Up; }
    void OnPointerUp(const platform::PointerEvent& event) override;
};

} // namespace game
