#pragma once
// Chest: the lucky chests. Chests earned on the sea, in the shop, by missions from the
// thirtieth on, by the fourth daily word (a super chest) and the fourth weekly hunt (an extra
// chest) wait here until the chest panel opens them one after another: extra first, then
// super, then ordinary ones. Waiting chests are not saved; they go with the scene.
//
// A tap opens the chest and draws one prize (see quests/ChestDraw.h): coins, gold, bubbles,
// comets, rockets, or the jackpot once more than 100 chests have been opened since it was last
// won. Every prize but the jackpot can be doubled once by a rewarded video. The panel's
// animation runs the opening (its float "Speed" is set to 1), plays the three sounds through
// OpenSound, ExplosionSound and PrizeSound, and lets the tap-to-continue prompt take taps.

#include "platform/object/TypeBuilder.h"
#include "quests/ChestDraw.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Chest : public platform::Component {
    PLATFORM_COMPONENT(Chest)
public:
    template <class T> using Ref = platform::Ref<T>;

    Ref<Scripts> s;
    Ref<platform::Animator> anim;           // the chest panel's animation; "Speed" 1 opens the chest
    Ref<platform::Animator> prizesAnim;     // the prizes panel's animation; runs only on a 750000 day
    Ref<platform::GameObject> jackpot;      // the jackpot display, shown for a jackpot only
    Ref<platform::GameObject> doubleUpNow;  // the double-up button
    Ref<platform::GameObject> prizeDoubled; // the mark shown after a double-up
    Ref<platform::GameObject> tapToOpen;    // the tap-to-open prompt (shown by the animation)
    Ref<platform::GameObject>
        tapToContinue;                    // the tap-to-continue prompt; taps count while its image takes hits
    Ref<platform::GameObject> bubbles;    // the jackpot celebration
    Ref<platform::GameObject> amountText; // holds prizeText; every prize but the jackpot
    Ref<platform::GameObject> amountImage; // holds jackpotPrize; the jackpot only
    Ref<platform::Text> prizeText;         // "50 Coins", "2x Gold", ...
    Ref<platform::Image> jackpotPrize;     // the jackpot amount picture in the chest panel
    Ref<platform::Image> prizeImage;       // the prize picture
    Ref<platform::Image> chestName;        // the chest's name picture
    Ref<platform::Image> jackpotAmount;    // the jackpot amount picture in the prizes panel
    std::vector<std::string> prizeImages = std::vector<std::string>(6);    // by prize kind
    std::vector<std::string> jackpotAmounts = std::vector<std::string>(3); // 100000, 250000, 750000
    std::vector<std::string> chestNames = std::vector<std::string>(3);     // extra, super, lucky
    int prize = 0;                // prize kind of the chest just opened (ChestPrize)
    bool superPrize = false;      // the chest shown is a super chest
    bool extraPrize = false;      // the chest shown is an extra chest
    int luckyChest = 0;           // ordinary chests waiting
    int amount = 0;               // the amount of the prize just won, read by the missions
    bool superLuckyChest = false; // a super chest is waiting
    bool extraLuckyChest = false; // an extra chest is waiting

    static void Describe(platform::TypeBuilder<Chest>& t);

    // A chest of any kind is waiting.
    bool Waiting() const;
    // Opens the panel for the next waiting chest (called only while one is waiting). While the
    // panel already shows a chest, the new one waits for that chest's TapToContinue.
    void LuckyChestPanel();
    // Opens the chest shown: draws its prize and grants it, once: taps that reach it again
    // before the next chest shows (a second finger, several in one slow frame) do nothing.
    void TapToOpen();
    // Asks for a rewarded video that doubles the prize.
    void DoubleUpNow();
    // The video was watched: the prize is granted a second time (never the jackpot).
    void DoubleUpAfterAd();
    // Closes the panel; the next chest, the run's results or a refreshed boosts list follows.
    void TapToContinue();
    // Opens the prizes panel with today's jackpot.
    void Prizes();
    // The opening animation's sounds.
    void OpenSound();
    void ExplosionSound();
    void PrizeSound();

    // Replaces the random numbers of the draws (tests); null restores the engine's source.
    void SetDice(std::shared_ptr<ChestDice> dice);

private:
    bool opened_ = false; // the chest on show has been opened; further taps wait for the next
    std::shared_ptr<ChestDice> dice_;
    ChestDice& Dice();
    // Adds `n` of the prize kind to its total or stock; coins and gold start the counting.
    void Grant(int kind, int n);
};

} // namespace game
