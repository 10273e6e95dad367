#include "quests/Daily.h"

#include "core/Scripts.h"

namespace game {

void Daily::Describe(platform::TypeBuilder<Daily>& t) {
    t.Field("s", &Daily::s)
        .Operation("CheckDay", &Daily::CheckDay);
}

MARLUNE_REGISTER(Daily)

void Daily::CheckDay() {}

} // namespace game
