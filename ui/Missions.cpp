/*
 * Redraws the mission card on this object by finding its index in the list held by Tasks.
 */
#include "ui/Missions.h"

#include "quests/Mission.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"

namespace game {

void Missions::Describe(platform::TypeBuilder<Missions>& t) {
    t.PLATFORM_FIELD(s).PLATFORM_OPERATION(PrintMission);
}

PLATFORM_REGISTER(Missions)

void Missions::OnEnable() {
    PrintMission();
}

void Missions::PrintMission() {
    if (!s || !s->tasks)
        return;
    const Mission* card = gameObject().GetComponent<Mission>();
    // There is no break, so a card listed twice is printed for both indices.
    for (int i = 0; i < static_cast<int>(s->tasks->mis.size()); ++i)
        if (card && s->tasks->mis[i] == card)
            s->tasks->PrintMission(i);
}

} // namespace game
