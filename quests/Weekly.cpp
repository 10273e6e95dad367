#include "quests/Weekly.h"

#include "core/Scripts.h"

namespace game {

void Weekly::Describe(platform::TypeBuilder<Weekly>& t) {
    t.Field("s", &Weekly::s).Operation("CheckWeek", &Weekly::CheckWeek);
}

MARLUNE_REGISTER(Weekly)

void Weekly::CheckWeek() {}

} // namespace game
