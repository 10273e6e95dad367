#pragma once
// SaveMe: the continue offer after a crash.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class SaveMe : public platform::Component {
    MARLUNE_COMPONENT(SaveMe)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<SaveMe>& t);
};

} // namespace game
