#pragma once
// Generator: lays the sea ahead.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Generator : public platform::Component {
    MARLUNE_COMPONENT(Generator)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Generator>& t);
};

} // namespace game
