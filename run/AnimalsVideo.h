#pragma once
// AnimalsVideo: a bare mover for staged scenes, sailing along its right axis at a fixed speed.

#include "platform/object/TypeBuilder.h"

namespace game {

class AnimalsVideo : public platform::Component {
    PLATFORM_COMPONENT(AnimalsVideo)
public:
    static constexpr float kSpeed = 6; // world units per second

    static void Describe(platform::TypeBuilder<AnimalsVideo>&) {}
    void Update() override; // moves along the right axis by kSpeed x scaled time
};

} // namespace game
