#include "ui/Dock.h"

#include "core/DontDestroy.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "run/PlayerController.h"
#include "ui/Players.h"

#include <algorithm>

namespace game {

void Dock::Describe(platform::TypeBuilder<Dock>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_OPERATION(Enable).MARLUNE_OPERATION(Disable);
}

MARLUNE_REGISTER(Dock)

void Dock::Enable() {
    Players& players = *s->players;
    players.oldPos = -1;
    players.aim = true;
    if (platform::Animator* anim = s->pc->anim.Get()) {
        anim->SetFloat("Dock", 1);
        anim->Play("Dock", 0, std::max(anim->NormalizedTime(0), 0.0f));
    }
}

void Dock::Disable() {
    Players& players = *s->players;
    const int selected = s->dd->selectedPlayer;
    if (players.currentPlayer && selected >= 0 && selected < static_cast<int>(players.playerSprites.size()))
        players.currentPlayer->sprite = players.playerSprites[selected];
    if (platform::Animator* anim = s->pc->anim.Get()) {
        anim->SetFloat("Dock", -1);
        anim->Play("Dock", 0, std::min(anim->NormalizedTime(0), 1.0f));
    }
}

} // namespace game
