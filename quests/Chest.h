#pragma once
// Chest: lucky chests earned in this run, opened when it ends.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Chest : public platform::Component {
    MARLUNE_COMPONENT(Chest)
public:
    platform::Ref<Scripts> s;
    int luckyChest = 0;
    int superLuckyChest = 0;
    int extraLuckyChest = 0;

    static void Describe(platform::TypeBuilder<Chest>& t);
};

} // namespace game
