#include "ui/Dock.h"

#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/Players.h"

#include <algorithm>

namespace game {

void Dock::Describe(platform::TypeBuilder<Dock>& t) {
    t.PLATFORM_FIELD(s).PLATFORM_OPERATION(Enable).PLATFORM_OPERATION(Disable);
}

PLATFORM_REGISTER(Dock)

namespace {

// Where the dock animation stands: the normalised time of layer 0 while it plays "Dock", else
// `rest`. Another state's time means nothing to it: the rest pose loops on the menu, its time
// counting the loops, and taken as is it would start the opening at its end.
float DockTime(const platform::Animator& anim, float rest) {
    return anim.IsInState(0, "Dock") ? anim.NormalizedTime(0) : rest;
}

} // namespace

void Dock::Enable() {
    Players& players = *s->players;
    players.oldPos = -1;
    players.aim = true;
    if (platform::Animator* anim = s->pc->anim.Get()) {
        anim->SetFloat("Dock", 1);
        anim->Play("Dock", 0, std::max(DockTime(*anim, 0), 0.0f));
    }
}

void Dock::Disable() {
    Players& players = *s->players;
    const int selected = s->dd->selectedPlayer;
    if (players.currentPlayer && selected >= 0 && selected < static_cast<int>(players.playerSprites.size()))
        players.currentPlayer->sprite = players.playerSprites[selected];
    if (platform::Animator* anim = s->pc->anim.Get()) {
        anim->SetFloat("Dock", -1);
        anim->Play("Dock", 0, std::min(DockTime(*anim, 1), 1.0f));
    }
}

} // namespace game
