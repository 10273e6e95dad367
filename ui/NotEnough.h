#pragma once
// NotEnough: the prompts when coins or gold are short.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class NotEnough : public platform::Component {
    MARLUNE_COMPONENT(NotEnough)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<NotEnough>& t);
};

} // namespace game
