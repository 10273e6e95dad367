#include "quests/Chest.h"

#include "core/Scripts.h"

namespace game {

void Chest::Describe(platform::TypeBuilder<Chest>& t) {
    t.Field("s", &Chest::s)
        .Field("luckyChest", &Chest::luckyChest)
        .Field("superLuckyChest", &Chest::superLuckyChest)
        .Field("extraLuckyChest", &Chest::extraLuckyChest);
}

MARLUNE_REGISTER(Chest)

} // namespace game
