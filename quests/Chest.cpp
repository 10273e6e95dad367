#include "quests/Chest.h"

#include "core/Scripts.h"
#include "ui/Achievements.h"
#include "ui/Panels.h"

namespace game {

void Chest::Describe(platform::TypeBuilder<Chest>& t) {
    t.Field("s", &Chest::s)
        .Field("luckyChest", &Chest::luckyChest)
        .Field("superLuckyChest", &Chest::superLuckyChest)
        .Field("extraLuckyChest", &Chest::extraLuckyChest)
        .Operation("LuckyChestPanel", &Chest::LuckyChestPanel);
}

MARLUNE_REGISTER(Chest)

void Chest::LuckyChestPanel() {
    if (s->panels->luckyChestPanel)
        s->panels->luckyChestPanel->SetActive(true);
    else
        s->achi->AchievementsPanel();
}

} // namespace game
