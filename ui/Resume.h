#pragma once
// Resume: the countdown back into a paused run.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Resume : public platform::Component {
    MARLUNE_COMPONENT(Resume)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Resume>& t);
};

} // namespace game
