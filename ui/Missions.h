#pragma once
// Missions: keeps the mission card it sits on up to date. The card shows the current mission
// afresh each time it comes on screen, and when its "Next Mission" animation calls PrintMission
// (the mission just completed gives way to the next). The card is found among Tasks.mis: the
// my-adventure card is display 0, the pause card display 1.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Missions : public platform::Component {
    PLATFORM_COMPONENT(Missions)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Missions>& t);

    void OnEnable() override;
    // Refreshes this card from the current mission.
    void PrintMission();
};

} // namespace game
