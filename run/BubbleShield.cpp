// The bubble shield (run/PowerUps.h): raised by a double tap from the stock, it protects the boat
// for its shield phase, then its bar closes.

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PowerUpSteps.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

namespace game {

using namespace powerups;

void PowerUps::Bubble() {
    if (bubble)
        return;
    DontDestroy& dd = *s->dd;
    if (dd.bubbleHave <= 0) {
        NeedPanel(Carried::Bubble);
        return;
    }
    s->aud->UseBubble();
    s->tasks->Mission(MissionEvent::BubbleUsed);
    bubble = true;
    Show(balloon, true);
    ShowFirst(bubbleBar);
    ShowCount(bubbleHaveText, --dd.bubbleHave);
    Play(anim, "Bubble Fill", 0);
    // Under water the shield starts hidden and its clock stands still until the boat surfaces.
    // Its sprite is set either way: a shield that ended under water left it off.
    bool dive = s->uw->dive;
    ShowShieldSprite(!dive);
    SetFloat(anim, "Bubble", dive ? 0 : 1);
}

void PowerUps::PauseBubble() {
    s->tasks->Mission(MissionEvent::BubbleShieldEnded);
    Show(balloon, false);
}

void PowerUps::EndBubble() {
    Show(bubbleBar, false);
    bubble = false;
}
} // namespace game
