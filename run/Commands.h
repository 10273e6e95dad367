#pragma once
// Commands: lane changes from swipes.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Commands : public platform::Component {
    MARLUNE_COMPONENT(Commands)
public:
    platform::Ref<Scripts> s;
    bool leftRight = true;

    static void Describe(platform::TypeBuilder<Commands>& t);
};

} // namespace game
