#pragma once
// Magnet: the coin magnet's pull.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace game {

class Scripts;

class Magnet : public platform::Component {
    MARLUNE_COMPONENT(Magnet)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Transform> player;
    std::vector<platform::Ref<platform::Transform>> coins;

    static void Describe(platform::TypeBuilder<Magnet>& t);
};

} // namespace game
