#pragma once
// Panels: every panel of the main scene; a panel is open exactly while it is active.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Panels : public platform::Component {
    MARLUNE_COMPONENT(Panels)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> dockPanel;
    platform::Ref<platform::GameObject> myAdventurePanel;
    platform::Ref<platform::GameObject> shopPanel;
    platform::Ref<platform::GameObject> pausePanel;
    platform::Ref<platform::GameObject> settingsPanel;
    platform::Ref<platform::GameObject> leavePanel;
    platform::Ref<platform::GameObject> exitPanel;
    platform::Ref<platform::GameObject> saveMePanel;
    platform::Ref<platform::GameObject> achievementsPanel;
    platform::Ref<platform::GameObject> boostsPanel;
    platform::Ref<platform::GameObject> luckyChestPanel;
    platform::Ref<platform::GameObject> prizesPanel;
    platform::Ref<platform::GameObject> needBubblesPanel;
    platform::Ref<platform::GameObject> needCometsPanel;
    platform::Ref<platform::GameObject> needRocketsPanel;
    platform::Ref<platform::GameObject> notEnoughCoinsPanel;
    platform::Ref<platform::GameObject> notEnoughGoldPanel;
    platform::Ref<platform::GameObject> loadingAdPanel;
    platform::Ref<platform::GameObject> tapToPlayPanel;

    static void Describe(platform::TypeBuilder<Panels>& t);
};

} // namespace game
