#include "ui/Players.h"

#include "core/Scripts.h"

namespace game {

void Players::Describe(platform::TypeBuilder<Players>& t) {
    t.Field("s", &Players::s)
        .Field("currentPlayer", &Players::currentPlayer)
        .Field("playerSprites", &Players::playerSprites)
        .Field("content", &Players::content)
        .Field("playersButtons", &Players::playersButtons)
        .Field("sr", &Players::sr)
        .Field("sb", &Players::sb)
        .Field("aim", &Players::aim)
        .Field("oldPos", &Players::oldPos)
        .Field("fire", &Players::fire)
        .Field("newPos", &Players::newPos);
}

MARLUNE_REGISTER(Players)

} // namespace game
