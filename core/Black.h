#pragma once
// Black: the launcher scene's one component. On its first frame it goes to "Loading" when a
// save file or its backup exists (the player has played before), else to the first-launch "Training".

#include "platform/object/TypeBuilder.h"

namespace game {

class Black : public platform::Component {
    PLATFORM_COMPONENT(Black)
public:
    static void Describe(platform::TypeBuilder<Black>&) {}
    void Start() override;
};

} // namespace game
