#pragma once
// AnimalsMenu: a creature wandering across the start screen along its right axis; it goes
// once it has left the view.

#include "platform/object/TypeBuilder.h"

namespace game {

class AnimalsMenu : public platform::Component {
    PLATFORM_COMPONENT(AnimalsMenu)
public:
    float speed = 0; // world units per second

    static void Describe(platform::TypeBuilder<AnimalsMenu>& t) { t.PLATFORM_FIELD(speed); }
    void Start() override;
    void Update() override;
    void OnBecameInvisible() override;
};

} // namespace game
