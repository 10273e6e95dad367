#pragma once
// Pause: pausing a run and resuming it. Pausing freezes the run (time scale 0, the sea's
// sounds held) under the pause panel, which shows the totals, the current mission, the daily
// word's letters found so far and a countdown to the next word, rewritten once per real second
// while the pause lasts; the panel slides in on its own Animator, in real time. Resuming closes
// the panel and hands the run to Resume's ramp.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Pause : public platform::Component {
    PLATFORM_COMPONENT(Pause)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Button>
        pauseButton; // the run bar's pause button; off between a crash and the rebirth
    platform::Ref<platform::GameObject> word; // where the pause panel shows the daily word
    platform::Ref<platform::Text> timer;      // the countdown to the next daily word
    unsigned long t = 0;                      // the running countdown; 0: none

    static void Describe(platform::TypeBuilder<Pause>& t);

    // Freezes the run under the pause panel and the totals and starts the countdown.
    void PausePanel();
    // Back into the run: stops the countdown, closes the panel and the drop-down, lifts the
    // sound pause and starts the ramp (Resume).
    void Resume();
    // Asks whether to leave the run.
    void Home();
    // Shows the current mission on the pause panel's card (display 1 of Tasks).
    void PrintMission();
    // Starts the countdown to the next local midnight in `timer` (stopping one still running).
    void Timer();

private:
    // Shows the pause panel and plays its opening, which ends by freezing the panel's Animator
    // on its last frame (PauseAnimation).
    void ShowPanel();
};

} // namespace game
