#pragma once
// Pause: pausing a run and resuming it. A least form so far: the panel freezes and resumes the
// run, shows the current mission and opens the leave confirmation; the word and the countdown
// to the next daily word are not shown on it yet.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace game {

class Scripts;

class Pause : public platform::Component {
    MARLUNE_COMPONENT(Pause)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Button>
        pauseButton; // the run bar's pause button; off between a crash and the rebirth

    static void Describe(platform::TypeBuilder<Pause>& t);

    // Freezes the run (time scale 0, game sounds paused) under the pause panel and the totals.
    void PausePanel();
    // Back into the run: the panel closes and the time scale ramps up to 1 (Resume).
    void Resume();
    // Asks whether to leave the run.
    void Home();
    // Shows the current mission on the pause panel's card (display 1 of Tasks).
    void PrintMission();
};

} // namespace game
