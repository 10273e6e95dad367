#include "ui/Panels.h"

#include "core/Scripts.h"

namespace game {

void Panels::Describe(platform::TypeBuilder<Panels>& t) {
    t.Field("s", &Panels::s)
        .Field("dockPanel", &Panels::dockPanel)
        .Field("myAdventurePanel", &Panels::myAdventurePanel)
        .Field("shopPanel", &Panels::shopPanel)
        .Field("pausePanel", &Panels::pausePanel)
        .Field("settingsPanel", &Panels::settingsPanel)
        .Field("leavePanel", &Panels::leavePanel)
        .Field("exitPanel", &Panels::exitPanel)
        .Field("saveMePanel", &Panels::saveMePanel)
        .Field("achievementsPanel", &Panels::achievementsPanel)
        .Field("boostsPanel", &Panels::boostsPanel)
        .Field("luckyChestPanel", &Panels::luckyChestPanel)
        .Field("prizesPanel", &Panels::prizesPanel)
        .Field("needBubblesPanel", &Panels::needBubblesPanel)
        .Field("needCometsPanel", &Panels::needCometsPanel)
        .Field("needRocketsPanel", &Panels::needRocketsPanel)
        .Field("notEnoughCoinsPanel", &Panels::notEnoughCoinsPanel)
        .Field("notEnoughGoldPanel", &Panels::notEnoughGoldPanel)
        .Field("loadingAdPanel", &Panels::loadingAdPanel)
        .Field("tapToPlayPanel", &Panels::tapToPlayPanel);
}

MARLUNE_REGISTER(Panels)

} // namespace game
