/*
 * Runs the prize chest from waiting to paid out. LuckyChestPanel picks the next waiting chest and
 * shows it closed, TapToOpen draws and pays the prize, DoubleUpAfterAd pays it once more, and
 * TapToContinue opens the next chest or returns to the screen behind. The superPrize and
 * extraPrize flags carry the chest's type from showing to opening, while prize and amount stay set
 * afterwards for the doubling and the sound.
 */
#include "quests/Chest.h"

#include "core/MissionEvent.h"

#include "core/Audio.h"
#include "core/Comfort.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "core/ResultsScreen.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/Achievements.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"

namespace game {

void Chest::Describe(platform::TypeBuilder<Chest>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(prizesAnim)
        .PLATFORM_FIELD(jackpot)
        .PLATFORM_FIELD(doubleUpNow)
        .PLATFORM_FIELD(prizeDoubled)
        .PLATFORM_FIELD(tapToOpen)
        .PLATFORM_FIELD(tapToContinue)
        .PLATFORM_FIELD(bubbles)
        .PLATFORM_FIELD(amountText)
        .PLATFORM_FIELD(amountImage)
        .PLATFORM_FIELD(prizeText)
        .PLATFORM_FIELD(jackpotPrize)
        .PLATFORM_FIELD(prizeImage)
        .PLATFORM_FIELD(chestName)
        .PLATFORM_FIELD(jackpotAmount)
        .PLATFORM_FIELD(prizeImages)
        .PLATFORM_FIELD(jackpotAmounts)
        .PLATFORM_FIELD(chestNames)
        .PLATFORM_FIELD(prize)
        .PLATFORM_FIELD(superPrize)
        .PLATFORM_FIELD(extraPrize)
        .PLATFORM_FIELD(luckyChest)
        .PLATFORM_FIELD(amount)
        .PLATFORM_FIELD(superLuckyChest)
        .PLATFORM_FIELD(extraLuckyChest)
        .PLATFORM_OPERATION(LuckyChestPanel)
        .PLATFORM_OPERATION(TapToOpen)
        .PLATFORM_OPERATION(DoubleUpNow)
        .PLATFORM_OPERATION(DoubleUpAfterAd)
        .PLATFORM_OPERATION(TapToContinue)
        .PLATFORM_OPERATION(Prizes)
        .PLATFORM_OPERATION(OpenSound)
        .PLATFORM_OPERATION(ExplosionSound)
        .PLATFORM_OPERATION(PrizeSound);
}

PLATFORM_REGISTER(Chest)

namespace {

// A missing image or an index outside the list leaves the picture as it was, so JackpotPicture's
// -1 can be passed in directly.
void SetSprite(const platform::Ref<platform::Image>& image, const std::vector<std::string>& pictures,
               int index) {
    if (image && index >= 0 && index < static_cast<int>(pictures.size()))
        image->sprite = pictures[index];
}

// The jackpot picture for today's value: 0, 1 or 2; -1 for any other value.
int JackpotPicture(int jackpot) {
    switch (jackpot) {
    case 100000:
        return 0;
    case 250000:
        return 1;
    case 750000:
        return 2;
    default:
        return -1;
    }
}

// Both tables are indexed by the prize kind and must keep the same order; a new kind other than
// the jackpot needs an entry in each. An amount of 50 with kind 0 reads "50 Coins", 2 with kind 1
// reads "2x Gold".
const char* const kPrizeTexts[] = {" Coins", "x Gold", "x Bubble", "x Comet", "x Rocket"};
const MissionEvent kPrizeEvents[] = {MissionEvent::ChestCoinsWon, MissionEvent::ChestGoldWon,
                                     MissionEvent::ChestBubblesWon, MissionEvent::ChestCometsWon,
                                     MissionEvent::ChestRocketsWon};

} // namespace

void Chest::SetDice(std::shared_ptr<ChestDice> dice) {
    dice_ = std::move(dice);
}

// Random dice are made on first use, unless SetDice has supplied others.
ChestDice& Chest::Dice() {
    if (!dice_)
        dice_ = std::make_shared<RandomDice>(services().Get<platform::Random>());
    return *dice_;
}

bool Chest::Waiting() const {
    return extraLuckyChest || superLuckyChest || luckyChest > 0;
}

void Chest::LuckyChestPanel() {
    // A chest earned while one is on show (a mission completed by the chest bought or by the
    // prize just drawn) waits its turn: TapToContinue opens it next.
    if (Showing(s->panels->luckyChestPanel))
        return;
    // Extra chests go first, then super, then ordinary, and each call uses up one. With an extra
    // chest and two ordinary ones waiting, the first call shows the extra and leaves luckyChest at
    // 2. The name is an index into chestNames: 0 extra, 1 super, 2 ordinary.
    int name = 2;
    if (extraLuckyChest) {
        extraLuckyChest = false;
        extraPrize = true;
        name = 0;
    } else if (superLuckyChest) {
        superLuckyChest = false;
        superPrize = true;
        name = 1;
    } else {
        AddCount(luckyChest, -1);
    }
    SetSprite(chestName, chestNames, name);
    opened_ = false;
    Show(prizeDoubled, false);
    Show(s->panels->luckyChestPanel, true);
    // The chest waits, closed, until it is tapped: its animation starts over, held.
    if (anim) {
        // Speed 0 holds the opening animation at its first moment until TapToOpen sets it to 1.
        anim->SetFloat("Speed", 0);
        anim->Play("Open", 0, 0);
        // With flashing and motion reduced the rays stand still and nothing sways or pulses.
        bool still = FlashingReduced(s->comfort());
        // Played only on a change, so a state already running does not start over with each chest.
        if (still != anim->IsInState(1, "Still"))
            anim->Play(still ? "Still" : "Pulse", 1, 0);
    }
}

void Chest::TapToOpen() {
    // Further taps on the same chest draw nothing; LuckyChestPanel clears the flag for the next
    // one.
    if (opened_)
        return;
    opened_ = true;
    DontDestroy& dd = *s->dd;
    // Counted before the draw, so DrawPrize's count includes this chest: after four opened chests
    // it gets 5.
    AddCount(dd.openedChests, 1);
    // Back to the look of an ordinary prize, since the chest before may have left the jackpot's on
    // show.
    Show(jackpot, false);
    Show(bubbles, false);
    Show(doubleUpNow, true);
    Show(amountText, true);
    Show(amountImage, false);

    const ChestType type = extraPrize   ? ChestType::Extra
                           : superPrize ? ChestType::Super
                                        : ChestType::Ordinary;
    const ChestDraw draw = DrawPrize(type, dd.openedChests, dd.jackpot, Dice());
    prize = draw.prize;
    amount = draw.amount;
    // The jackpot cannot be doubled, so its button is hidden, and winning it starts the count of
    // opened chests again from 0.
    if (prize == kPrizeJackpot) {
        Show(doubleUpNow, false);
        Show(jackpot, true);
        Show(bubbles, true);
        Show(amountText, false);
        Show(amountImage, true);
        SetSprite(jackpotPrize, jackpotAmounts, JackpotPicture(dd.jackpot));
        AddCount(dd.totalCoin, amount);
        s->pc->Status(); // no counting up for a jackpot, but the totals show it at once
        dd.openedChests = 0;
    } else {
        if (prizeText)
            prizeText->text = std::to_string(amount) + kPrizeTexts[prize];
        Grant(prize, amount);
        s->tasks->Mission(kPrizeEvents[prize]);
    }
    SetSprite(prizeImage, prizeImages, prize);
    // Cleared only after the draw has used them; left set, they would give the next chest the
    // wrong type.
    superPrize = false;
    extraPrize = false;
    if (anim)
        anim->SetFloat("Speed", 1);
}

void Chest::Grant(int kind, int n) {
    DontDestroy& dd = *s->dd;
    switch (kind) {
    case kPrizeCoins:
    case kPrizeGold:
        // Both old totals are taken before the prize is added: with 500 coins and a prize of 100,
        // oldTotalCoin is 500 and totalCoin 600.
        dd.oldTotalCoin = dd.totalCoin;
        dd.oldTotalGold = dd.totalGold;
        AddCount(kind == kPrizeCoins ? dd.totalCoin : dd.totalGold, n);
        dd.Invoke("Regulate", 3);
        break;
    case kPrizeBubbles:
        AddCount(dd.bubbleHave, n);
        break;
    case kPrizeComets:
        AddCount(dd.cometHave, n);
        break;
    case kPrizeRockets:
        AddCount(dd.rocketHave, n);
        break;
    default:
        break;
    }
}

void Chest::DoubleUpNow() {
    s->aud->Button();
    s->dd->PlayRewardFor(*this, "doubleUpNow");
}

// Pays the same amount a second time, so 50 coins come to 100 in all. The jackpot is left out of
// the payment.
void Chest::DoubleUpAfterAd() {
    Show(doubleUpNow, false);
    Show(prizeDoubled, true);
    if (prize != kPrizeJackpot)
        Grant(prize, amount);
}

void Chest::TapToContinue() {
    s->aud->Button();
    // Hidden before the next chest is opened, because LuckyChestPanel returns at once while the
    // panel is showing.
    Show(s->panels->luckyChestPanel, false);
    // An extra chest earned while another was shown still comes first.
    if (Waiting()) {
        LuckyChestPanel();
        return;
    }
    const Panels& panels = *s->panels;
    // A started run goes on to its results unless the achievements panel is open; otherwise the
    // shop is looked at before the boosts, and with neither showing the chest simply closes.
    if (s->pc->started && !Showing(panels.achievementsPanel))
        s->results()->OpenResults();
    else if (Showing(panels.shopPanel))
        s->mm->Enable(1, 0);
    else if (Showing(panels.boostsPanel))
        s->achi->Enable(1, 0);
}

void Chest::Prizes() {
    s->aud->Button();
    Show(s->panels->prizesPanel, true);
    const int picture = JackpotPicture(s->dd->jackpot);
    // The panel opens for any jackpot value; one without a picture leaves the image and its
    // animation as they were.
    if (picture < 0)
        return;
    SetSprite(jackpotAmount, jackpotAmounts, picture);
    // Only the largest jackpot, 750000, is animated.
    if (prizesAnim)
        prizesAnim->SetEnabled(picture == 2);
}

void Chest::OpenSound() {
    s->aud->ChestOpen();
}

void Chest::ExplosionSound() {
    s->aud->ChestExplosion();
}

// Goes by the prize left by TapToOpen, so it must come after the draw.
void Chest::PrizeSound() {
    if (prize == kPrizeJackpot)
        s->aud->ChestJackpot();
    else
        s->aud->ChestPrize();
}

} // namespace game
