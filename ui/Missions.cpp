#include "ui/Missions.h"

#include "core/Scripts.h"
#include "quests/Tasks.h"

namespace game {

void Missions::Describe(platform::TypeBuilder<Missions>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_OPERATION(PrintMission);
}

MARLUNE_REGISTER(Missions)

void Missions::OnEnable() {
    PrintMission();
}

void Missions::PrintMission() {
    if (s && s->tasks)
        s->tasks->PrintMission(0);
}

} // namespace game
