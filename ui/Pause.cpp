/*
 * Switches the run between frozen and running by setting shared state in the objects reached
 * through s, and drives the pause panel meanwhile. PausePanel and Resume mirror each other: what
 * one sets on speedUp, playing, the two bars and the audio listener, the other sets back. The
 * countdown's handle in t links them, started on pausing and stopped on resuming.
 */
#include "ui/Pause.h"

#include "core/Bill.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/system/Calendar.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/Resume.h"
#include "ui/Panels.h"

namespace game {

void Pause::Describe(platform::TypeBuilder<Pause>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(pauseButton)
        .PLATFORM_FIELD(word)
        .PLATFORM_FIELD(timer)
        .PLATFORM_OPERATION(PausePanel)
        .PLATFORM_OPERATION(Resume)
        .PLATFORM_OPERATION(Home)
        .PLATFORM_OPERATION(PrintMission)
        .PLATFORM_OPERATION(Timer);
}

PLATFORM_REGISTER(Pause)

void Pause::PausePanel() {
    PlayerController& pc = *s->pc;
    s->resume->speedUp = false;
    services().Get<platform::Time>().SetTimeScale(0);
    pc.playing = false;
    Show(pc.runBar, false);
    ShowPanel();
    if (word)
        s->daily->PrintWord(&word->transform());
    PrintMission();
    Timer();
    Show(pc.overallBar, true);
    pc.Status();
    services().Get<platform::AudioSystem>().SetListenerPaused(true);
}

void Pause::ShowPanel() {
    const Panels::Panel& panel = s->panels->pausePanel;
    Show(panel, true);
    if (!panel)
        return;
    if (auto* animator = panel->GetComponent<platform::Animator>()) {
        animator->SetEnabled(true); // the last opening froze it (PauseAnimation)
        animator->Play("Open");
    }
}

void Pause::Resume() {
    if (t)
        StopRoutine(t);
    // Clearing the handle keeps the next Timer call from stopping a routine that has already been
    // stopped.
    t = 0;
    PlayerController& pc = *s->pc;
    const Panels& panels = *s->panels;
    Show(panels.settingsPanel, false);
    Show(s->bill->coinBill, false);
    Show(s->bill->goldBill, false);
    Show(pc.overallBar, false);
    Show(panels.pausePanel, false);
    Show(pc.runBar, true);
    services().Get<platform::AudioSystem>().SetListenerPaused(false);
    // The time scale is not set back in this method; it raises speedUp, which PausePanel lowered.
    s->resume->speedUp = true;
    pc.playing = true;
}

void Pause::Home() {
    Show(s->panels->leavePanel, true);
}

void Pause::PrintMission() {
    s->tasks->PrintMission(1);
}

void Pause::Timer() {
    // Stopping the old routine first keeps two countdowns from writing to the same text when
    // PausePanel runs twice with no Resume between.
    if (t)
        StopRoutine(t);
    t = StartRoutine(Countdown(services().Get<platform::Calendar>(), timer, NextMidnight, CountdownText, 1));
}

} // namespace game
