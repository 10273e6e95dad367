#pragma once
// CarouselPointer: sits on the boats' scroll view beside its ScrollRect and hands the pointer
// going down and up to Players (down stops the glide, up arms the snap), and a tap on a card
// (the carousel glides to it).

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class Players;

class CarouselPointer : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(CarouselPointer)
public:
    platform::Ref<Players> players;

    static void Describe(platform::TypeBuilder<CarouselPointer>& t);
    unsigned PointerHooks() const override {
        return platform::PointerHook::Down | platform::PointerHook::Up | platform::PointerHook::Click;
    }
    void OnPointerDown(const platform::PointerEvent&) override;
    void OnPointerUp(const platform::PointerEvent&) override;
    void OnPointerClick(const platform::PointerEvent& event) override;
};

} // namespace game
