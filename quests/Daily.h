#pragma once
// Daily: the daily word. Only the day check that the scene set-up calls is here so far, and it changes nothing yet.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Daily : public platform::Component {
    MARLUNE_COMPONENT(Daily)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Daily>& t);
    void CheckDay();
};

} // namespace game
