#include "quests/Chest.h"

#include "core/Scripts.h"
#include "ui/Achievements.h"
#include "ui/Panels.h"

namespace game {

void Chest::Describe(platform::TypeBuilder<Chest>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(luckyChest)
        .MARLUNE_FIELD(superLuckyChest)
        .MARLUNE_FIELD(extraLuckyChest)
        .MARLUNE_OPERATION(LuckyChestPanel);
}

MARLUNE_REGISTER(Chest)

void Chest::LuckyChestPanel() {
    if (s->panels->luckyChestPanel)
        s->panels->luckyChestPanel->SetActive(true);
    else
        s->achi->AchievementsPanel();
}

} // namespace game
