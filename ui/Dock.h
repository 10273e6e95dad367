#pragma once
// Dock: the dock panel with the boat carousel.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Dock : public platform::Component {
    MARLUNE_COMPONENT(Dock)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Dock>& t);
};

} // namespace game
