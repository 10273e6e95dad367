#pragma once
// SaveMe: the continue offer after a crash. The offer opens with its price and the player's
// gold and counts down; the run goes on for gold (1, 2, 4, ... for the paid continues of a
// run) or, once a run, for a rewarded video. When the countdown animation ends the run is over
// and the pending lucky chests or the results follow. The free shield rebirth passes through
// here too.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Animator;
class Text;
} // namespace platform

namespace game {

class Scripts;

class SaveMe : public platform::Component {
    PLATFORM_COMPONENT(SaveMe)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> freeSaveMe;    // the advertised continue button
    platform::Ref<platform::Text> saveMeNeedGoldText;  // the price, in gold
    platform::Ref<platform::Text> saveMeTotalGoldText; // the player's gold
    platform::Ref<platform::Animator> anim;            // countdown: layer 0 "Save Me", parameter "Speed"
    int price = 0;                                     // the current price, gold
    int saveMePower = 0;                               // paid continues in this run; price = 2^saveMePower
    bool saveMeFree = false;                           // the free continue was used in this run

    static void Describe(platform::TypeBuilder<SaveMe>& t);

    // Opens the offer and starts its countdown from the beginning (2 s after a crash).
    void SaveMePanel();
    // Continues for `price` gold through the bill; too little gold stops the countdown and opens
    // the not-enough-gold prompt (closing it runs the countdown again).
    void SaveMePay();
    // Asks for a rewarded video ("saveMe"); the dispatch continues the run through SaveMeAfterAd.
    void SaveMeFree();
    // The video was watched: the free continue of this run is used, the price stays.
    void SaveMeAfterAd();
    // Closes the offer and rebirths the boat.
    void Reborn();
    // The countdown ran out: the run is over; the lucky chests or the results follow.
    void SaveMeEnd();
    // Jumps the countdown to its next mark (0.3, 0.6, 0.9 of its length); none after 0.9.
    void SaveMeSkip();
    // Sets the countdown's playback speed: 0 stops it, 1 runs it.
    void PauseSaveMeCountdown(float value);
};

} // namespace game
