#include "quests/Tasks.h"

#include "core/Scripts.h"

namespace game {

void Tasks::Describe(platform::TypeBuilder<Tasks>& t) {
    t.Field("s", &Tasks::s).Field("events", &Tasks::events).Operation("Mission", &Tasks::Mission);
}

MARLUNE_REGISTER(Tasks)

void Tasks::Mission(int code) {
    events.push_back(code);
}

} // namespace game
