#pragma once
// Chest: lucky chests earned in this run, opened when it ends. Opening them is not here yet:
// the chest panel opens when the scene has one, otherwise the run goes on to its results.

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
    // Opens the panel for the next waiting chest (called only while one is waiting).
    void LuckyChestPanel();
};

} // namespace game
