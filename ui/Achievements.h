#pragma once
// Achievements: the results of a run.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Achievements : public platform::Component {
    MARLUNE_COMPONENT(Achievements)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Achievements>& t);
};

} // namespace game
