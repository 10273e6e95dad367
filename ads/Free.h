#pragma once
// Free: one free gift granted for watching a rewarded video. Each gift is placed in the scene
// with its reward key: on the shop's gifts page, or inside a prompt or need panel (`panel`):
// the not-enough-coins and not-enough-gold prompts and the need-bubbles, need-comets and
// need-rockets panels. GetFree asks for the video; the reward dispatch then calls SetFree with
// the gift's number:
//
//   0 "freeCoin"     a random amount of coins (RandomFreeCoins); rewardText says how many, bar
//                    "Free Coin"; inside a prompt, the not-enough-coins prompt closes
//   1 "freeGold"     2 gold; rewardText "You got 2 Gold!", bar "Free Gold"; inside a prompt,
//                    the not-enough-gold prompt closes
//   2 "freeBubble"   3 bubble shields; inside a panel the new count goes to youHaveText, the
//                    button hides and PowerUps.bubbleFree keeps the offer hidden for the run;
//                    bar "Free Bubble"
//   3 "freeComet"    1 comet; inside a panel the count and the hidden button as above; bar
//                    "Free Comet"
//   4 "freeRocket"   1 rocket; the same; bar "Free Rocket"
//   5 "free500coin"  500 coins; rewardText "You got 500 Coins!", the button hides, bar
//                    "Free Coin"
//
// Coins and gold roll the shown totals up from their old values two seconds later
// (DontDestroy.Regulate). A hidden button stays hidden until the scene loads again. Free keeps
// no state of its own.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

#include <string>

namespace platform {
class Random;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Free : public platform::Component {
    PLATFORM_COMPONENT(Free)
public:
    Ref<Scripts> s;
    Ref<platform::Text> rewardText;       // where the coin and gold gifts say what was granted
    Ref<platform::Text> youHaveText;      // the stock shown next to a bubble, comet or rocket gift
    Ref<platform::GameObject> freeButton; // the gift's button
    bool panel = false;                   // the gift sits inside a prompt or need panel
    std::string key;                      // the reward key of this gift

    static void Describe(platform::TypeBuilder<Free>& t);

    // Plays the button sound, stores this gift and its key as the pending reward and asks for
    // the video.
    void GetFree();
    // Grants gift number `free` (0..5 as above); other numbers do nothing.
    void SetFree(int free);

private:
    // Adds `amount` coins (or gold) and schedules the counting animation of the totals.
    void AddTotals(int coins, int gold);
    void ShowCount(int count);
};

// A random free-coins gift: nine times in ten 50..500; otherwise, evenly, 500..5000 or
// 5000..10000 in steps of 10.
int RandomFreeCoins(platform::Random& random);

// "You got 350 \nCoins!"
std::string FreeCoinsText(int coins);

} // namespace game
