#pragma once
// Missions: the mission card of the my-adventure panel. Each time the card comes on screen it
// shows the current mission afresh (display 0 of Tasks).

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Missions : public platform::Component {
    MARLUNE_COMPONENT(Missions)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Missions>& t);

    void OnEnable() override;
    // Refreshes the card from the current mission.
    void PrintMission();
};

} // namespace game
