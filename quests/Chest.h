#pragma once
// Chest: lucky chests earned in this run, opened when it ends. Opening them is not here yet:
// the chest panel opens when the scene has one, otherwise the run goes on to its results.
// TapToOpen and TapToContinue are least forms: the first swaps the tap-to-open prompt for the
// tap-to-continue one, the second closes the panel and shows the results; no prize is drawn.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Chest : public platform::Component {
    MARLUNE_COMPONENT(Chest)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> tapToOpen; // the tap-to-open prompt
    platform::Ref<platform::GameObject>
        tapToContinue; // the tap-to-continue prompt; taps count while its image takes hits
    int luckyChest = 0;
    int superLuckyChest = 0;
    int extraLuckyChest = 0;
    int amount = 0; // the amount of the prize just won, read by the missions

    static void Describe(platform::TypeBuilder<Chest>& t);
    // Opens the panel for the next waiting chest (called only while one is waiting).
    void LuckyChestPanel();
    // Opens the chest shown.
    void TapToOpen();
    // Closes the chest panel and moves on.
    void TapToContinue();
};

} // namespace game
