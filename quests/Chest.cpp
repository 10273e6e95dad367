#include "quests/Chest.h"

#include "core/Scripts.h"
#include "platform/ui/Image.h"
#include "ui/Achievements.h"
#include "ui/Panels.h"

namespace game {

void Chest::Describe(platform::TypeBuilder<Chest>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(tapToOpen)
        .MARLUNE_FIELD(tapToContinue)
        .MARLUNE_FIELD(luckyChest)
        .MARLUNE_FIELD(superLuckyChest)
        .MARLUNE_FIELD(extraLuckyChest)
        .MARLUNE_FIELD(amount)
        .MARLUNE_OPERATION(LuckyChestPanel)
        .MARLUNE_OPERATION(TapToOpen)
        .MARLUNE_OPERATION(TapToContinue);
}

MARLUNE_REGISTER(Chest)

void Chest::LuckyChestPanel() {
    if (s->panels->luckyChestPanel)
        s->panels->luckyChestPanel->SetActive(true);
    else
        s->achi->AchievementsPanel();
}

void Chest::TapToOpen() {
    if (tapToOpen)
        tapToOpen->SetActive(false);
    if (tapToContinue) {
        tapToContinue->SetActive(true);
        if (auto* image = tapToContinue->GetComponent<platform::Image>())
            image->raycastTarget = true;
    }
}

void Chest::TapToContinue() {
    if (s->panels->luckyChestPanel)
        s->panels->luckyChestPanel->SetActive(false);
    s->achi->AchievementsPanel();
}

} // namespace game
