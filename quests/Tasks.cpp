#include "quests/Tasks.h"

#include "core/Scripts.h"

namespace game {

void Tasks::Describe(platform::TypeBuilder<Tasks>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_FIELD(events).MARLUNE_OPERATION(Mission);
}

MARLUNE_REGISTER(Tasks)

void Tasks::Mission(int code) {
    events.push_back(code);
}

} // namespace game
