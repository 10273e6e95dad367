#pragma once
// Weekly: the weekly bottle hunt. Only the week check that the scene set-up calls is here so far, and it
// changes nothing yet.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Weekly : public platform::Component {
    MARLUNE_COMPONENT(Weekly)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Weekly>& t);
    void CheckWeek();
};

} // namespace game
