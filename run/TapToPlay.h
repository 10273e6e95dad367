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
    // Spawns one animal just outside the view, heading for a point in its middle.
    void Animals();

    unsigned PointerHooks() const override { return platform::PointerHook::Up; }
    void OnPointerUp(const platform::PointerEvent& event) override;
};

} // namespace game
