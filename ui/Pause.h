#pragma once
// Pause: pausing a run.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Pause : public platform::Component {
    MARLUNE_COMPONENT(Pause)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Pause>& t);
};

} // namespace game
