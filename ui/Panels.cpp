#include "ui/Panels.h"

#include "core/Scripts.h"

namespace game {

void Panels::Describe(platform::TypeBuilder<Panels>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(dockPanel)
        .MARLUNE_FIELD(myAdventurePanel)
        .MARLUNE_FIELD(shopPanel)
        .MARLUNE_FIELD(pausePanel)
        .MARLUNE_FIELD(settingsPanel)
        .MARLUNE_FIELD(leavePanel)
        .MARLUNE_FIELD(exitPanel)
        .MARLUNE_FIELD(saveMePanel)
        .MARLUNE_FIELD(achievementsPanel)
        .MARLUNE_FIELD(boostsPanel)
        .MARLUNE_FIELD(luckyChestPanel)
        .MARLUNE_FIELD(prizesPanel)
        .MARLUNE_FIELD(needBubblesPanel)
        .MARLUNE_FIELD(needCometsPanel)
        .MARLUNE_FIELD(needRocketsPanel)
        .MARLUNE_FIELD(notEnoughCoinsPanel)
        .MARLUNE_FIELD(notEnoughGoldPanel)
        .MARLUNE_FIELD(loadingAdPanel)
        .MARLUNE_FIELD(tapToPlayPanel);
}

MARLUNE_REGISTER(Panels)

} // namespace game
