#include "quests/Weekly.h"

#include "core/Scripts.h"

namespace game {

void Weekly::Describe(platform::TypeBuilder<Weekly>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_OPERATION(CheckWeek);
}

MARLUNE_REGISTER(Weekly)

void Weekly::CheckWeek() {}

} // namespace game
