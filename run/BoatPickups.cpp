/*
 * Carries out what each pickup gives. The Pick functions are handlers in the kRules table, so
 * TouchBoat has already checked that the contact counts. They share Collect for removing the
 * object; PickLetter and PickBottle then compare the new count with a goal and pass a row of a
 * prize table to CompleteQuest. The three power-ups look at whether their bar is showing to tell a
 * fresh start from a refill.
 */
#include "run/BoatPickups.h"

#include "core/Audio.h"
#include "core/Bars.h"
#include "core/Comfort.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/object/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/BoatContacts.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

#include <cstdint>
#include <string>

namespace game {

namespace {

// Takes a pickup: destroys it and leaves a sparkle where it was.
void Collect(BoatContact& c) {
    // Read before the object is destroyed, because the sparkle needs the place afterwards.
    platform::Vec3 at = c.thing.transform().position();
    c.thing.world().Destroy(&c.thing);
    if (platform::GameObject* sparkle = platform::Instantiate(c.pc.star, nullptr, &at))
        sparkle->transform().SetRotation(0);
}

// The prize of a completed quest: an amount added to one of the player's stocks, or, with no
// stock, a chest that waits for the end of the run.
struct QuestPrize {
    // A row sets either stock or chest and leaves the other null. CompleteQuest uses chest without
    // a test whenever stock is null, so a row with neither would break it.
    std::int32_t DontDestroy::*stock;
    std::int32_t amount;
    bool Chest::*chest;
};

// The daily word's prizes for days 0 to 3, and the weekly hunt's for weeks 0 to 3.
constexpr QuestPrize kDayPrizes[] = {{&DontDestroy::totalCoin, 500, nullptr},
                                     {&DontDestroy::totalGold, 2, nullptr},
                                     {&DontDestroy::totalCoin, 1000, nullptr},
                                     {nullptr, 0, &Chest::superLuckyChest}};
// Indexed directly by the week, as kDayPrizes is by the day, so both must stay within 0 to 3.
constexpr QuestPrize kWeekPrizes[] = {{&DontDestroy::bubbleHave, 8, nullptr},
                                      {&DontDestroy::cometHave, 6, nullptr},
                                      {&DontDestroy::rocketHave, 4, nullptr},
                                      {nullptr, 0, &Chest::extraLuckyChest}};

// A quest is complete: its bar, its mission event, its prize.
void CompleteQuest(Scripts& s, const std::string& bar, MissionEvent event, const QuestPrize& prize) {
    s.bars->PlayAnimation(bar);
    s.tasks->Mission(event);
    // For week 2 this adds 4 to rocketHave; for week 3 stock is null, and the extraLuckyChest flag
    // is raised instead.
    if (prize.stock)
        AddCount((*s.dd).*prize.stock, prize.amount);
    else
        (*s.chest).*prize.chest = true;
}

} // namespace

void PickCoin(BoatContact& c) {
    PlayerController& pc = c.pc;
    c.s.aud->Coin();
    Collect(c);
    AddCount(pc.coin, 1);
    // Written after the count goes up, so the text shows the new total.
    if (pc.currentCoinText)
        pc.currentCoinText->text = std::to_string(pc.coin);
    c.s.tasks->Mission(MissionEvent::CoinPicked);
}

void PickLuckyChest(BoatContact& c) {
    c.s.aud->Chest();
    Vibrate(c.s.comfort(), Comfort::kChestVibration);
    Collect(c);
    AddCount(c.s.chest->luckyChest, 1);
    c.s.tasks->Mission(MissionEvent::LuckyChestPicked);
}

void PickLetter(BoatContact& c) {
    Scripts& s = c.s;
    DontDestroy& dd = *s.dd;
    s.aud->Letter();
    Collect(c);
    AddCount(dd.letterPicked, 1);
    s.daily->PrintWord(c.pc.wordBar.Get());
    s.bars->PlayAnimation("Word");
    s.tasks->Mission(MissionEvent::LetterPicked);
    // The test is for equality, so the prize is granted once, by the letter that completes the
    // word; letters beyond its length grant nothing. With a word of 5 letters, the fifth pickup
    // passes.
    if (dd.letterPicked != static_cast<int>(s.daily->randWord.size()))
        return;
    dd.completedDay[dd.day] = true;
    // Days count from 0 but the bars from 1, so day 0 plays "Daily 1".
    CompleteQuest(s, "Daily " + std::to_string(dd.day + 1), MissionEvent::DailyWordDone, kDayPrizes[dd.day]);
}

void PickBottle(BoatContact& c) {
    Scripts& s = c.s;
    DontDestroy& dd = *s.dd;
    s.aud->Bottle();
    Collect(c);
    // Each week has a counter of its own, so bottles from one week do not count toward another.
    AddCount(dd.bottlePicked[dd.week], 1);
    int picked = dd.bottlePicked[dd.week];
    if (c.pc.bottlePicked)
        c.pc.bottlePicked->text = std::to_string(picked);
    s.tasks->Mission(MissionEvent::BottlePicked);
    // The goal grows by 10 a week, from 10 bottles in week 0 to 40 in week 3. As with the letters,
    // only the exact count grants the prize.
    if (picked != 10 * dd.week + 10)
        return;
    dd.completedWeek[dd.week] = true;
    CompleteQuest(s, "Weekly " + std::to_string(dd.week + 1), MissionEvent::WeeklyHuntDone,
                  kWeekPrizes[dd.week]);
}

void PickMask(BoatContact& c) {
    PlayerController& pc = c.pc;
    Scripts& s = c.s;
    PowerUps& ups = *s.pUps;
    // The dive is set up only when the bar is hidden. Repeating it during a dive would overwrite
    // maskRealSpeed with the speed of the dive itself.
    if (!Showing(ups.maskBar)) {
        s.uw->GoUnder();
        PowerUps::ShowFirst(ups.maskBar);
        ups.maskRealSpeed = pc.speed;
        ups.maskTargetSpeed = 23;
        // A positive target keeps DiveOrFly in the dive; the way back begins when this turns
        // negative.
        ups.maskTargetPos = 3;
        pc.mask = true;
        // MoveBoat tests accelerate before mask, so the dive would not run while it is set.
        pc.accelerate = false;
    }
    s.aud->PickPowerUp();
    Vibrate(s.comfort(), Comfort::kPowerUpVibration);
    Collect(c);
    ups.FillBar("Mask Fill", 5, "Mask", s.dd->maskDuration);
    s.tasks->Mission(MissionEvent::MaskPicked);
    // Each power-up reports twice, once by its kind and once as a power-up in general, so missions
    // can count either.
    s.tasks->Mission(MissionEvent::PowerUpPicked);
}

void PickMagnet(BoatContact& c) {
    Scripts& s = c.s;
    PowerUps& ups = *s.pUps;
    // A second magnet while the bar shows skips the start and only refills the bar.
    if (!Showing(ups.magnetBar)) {
        if (ups.magnet)
            ups.magnet->SetActive(true);
        PowerUps::ShowFirst(ups.magnetBar);
    }
    s.aud->PickPowerUp();
    Vibrate(s.comfort(), Comfort::kPowerUpVibration);
    Collect(c);
    ups.FillBar("Magnet Fill", 6, "Magnet", s.dd->magnetDuration);
    s.tasks->Mission(MissionEvent::MagnetPicked);
    s.tasks->Mission(MissionEvent::PowerUpPicked);
}

void PickX2(BoatContact& c) {
    PlayerController& pc = c.pc;
    Scripts& s = c.s;
    PowerUps& ups = *s.pUps;
    if (!Showing(ups.x2Bar)) {
        PlayState(ups.multiplierAnim.Get(), "Scale", 0);
        // Set to 2, not doubled, so picking up another X2 does not give 4.
        pc.x2 = 2;
        PowerUps::ShowFirst(ups.x2Bar);
    }
    s.aud->PickPowerUp();
    Vibrate(s.comfort(), Comfort::kPowerUpVibration);
    Collect(c);
    ups.FillBar("X2 Fill", 7, "X2", s.dd->x2Duration);
    s.tasks->Mission(MissionEvent::X2Picked);
    s.tasks->Mission(MissionEvent::PowerUpPicked);
}

} // namespace game
