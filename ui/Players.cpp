#include "ui/Players.h"

#include "core/Scripts.h"

namespace game {

void Players::Describe(platform::TypeBuilder<Players>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(currentPlayer)
        .MARLUNE_FIELD(playerSprites)
        .MARLUNE_FIELD(content)
        .MARLUNE_FIELD(playersButtons)
        .MARLUNE_FIELD(sr)
        .MARLUNE_FIELD(sb)
        .MARLUNE_FIELD(aim)
        .MARLUNE_FIELD(oldPos)
        .MARLUNE_FIELD(fire)
        .MARLUNE_FIELD(newPos);
}

MARLUNE_REGISTER(Players)

} // namespace game
