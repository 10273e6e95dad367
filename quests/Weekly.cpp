/*
 * Moves the weekly hunt along with the calendar and keeps its page up to date. Enable checks the
 * week, restarts the countdown and draws the cards from the state in DontDestroy; FixWeek changes
 * that state and runs Enable again. The stored Sunday and its year are written together, since
 * StepOn reads them as one date.
 */
#include "quests/Weekly.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "platform/system/Calendar.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"
#include "quests/QuestCycle.h"
#include "registry/Scripts.h"

#include <string>

namespace game {

void Weekly::Describe(platform::TypeBuilder<Weekly>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(timer)
        .PLATFORM_FIELD(weeks)
        .PLATFORM_OPERATION(CheckWeek)
        .PLATFORM_OPERATION(Enable)
        .PLATFORM_OPERATION(Disable)
        .PLATFORM_OPERATION(FixWeek)
        .PLATFORM_OPERATION(FixWeekFree)
        .PLATFORM_OPERATION(FixWeekPay);
}

PLATFORM_REGISTER(Weekly)

void Weekly::CheckWeek() {
    DontDestroy& dd = *s->dd;
    const platform::LocalDateTime now = services().Get<platform::Calendar>().Now();
    const StepChange change = StepOn(now, dd.sundayYear, dd.sunday, 7);
    if (change == StepChange::None)
        return;
    // Posing as the last week sends a new cycle through the wrap below, which clears the flags and
    // counts.
    if (change == StepChange::NewCycle)
        dd.week = 3;
    const int today = now.DayOfYear();
    const int weekday = now.DayOfWeek();
    // Wednesday (3) on day 100 gives Sunday 104. A Sunday (0) ends its own week, where the formula
    // would give the next one.
    dd.sunday = weekday == 0 ? today : today - weekday + 7;
    dd.sundayYear = now.year;
    if (dd.week >= 3) {
        dd.week = 0;
        dd.completedWeek = {};
        dd.bottlePicked = {};
    } else {
        ++dd.week;
    }
}

void Weekly::Enable() {
    CheckWeek();
    // FixWeek can come here with a countdown already running; stopping it first keeps two routines
    // from writing to the same timer.
    Disable();
    t = StartRoutine(
        Countdown(services().Get<platform::Calendar>(), timer, NextMonday, WeekCountdownText, 60));
    DrawCards();
}

void Weekly::Disable() {
    if (t)
        StopRoutine(t);
    t = 0;
}

void Weekly::DrawCards() {
    const DontDestroy& dd = *s->dd;
    for (int j = 0; j < static_cast<int>(weeks.size()) && j < 4; ++j) {
        platform::Transform* card = weeks[j].Get();
        DrawQuestCard(card, j, dd.week, dd.completedWeek);
        if (j == 3) {
            const bool open = FourthStepOpen(dd.completedWeek, dd.week);
            ShowCardChild(card, 4, open);
            ShowCardChild(card, 5, open);
            ShowCardChild(card, 6, !open);
        }
        platform::Transform* count = CardChild(card, 4);
        if (auto* text = count ? count->gameObject().GetComponentInChildren<platform::Text>(true) : nullptr)
            text->text = std::to_string(dd.bottlePicked[j]);
    }
}

void Weekly::FixWeek(int week) {
    if (week < 0 || week > 3)
        return;
    s->dd->completedWeek[week] = true;
    // Week 1 is filled to 20. The done flag set above also counts towards opening the fourth week.
    s->dd->bottlePicked[week] = Target(week);
    Enable();
}

void Weekly::FixWeekFree(int week) {
    if (week < 0 || week > 3)
        return;
    s->aud->Button();
    s->dd->PlayRewardFor(*this, "fixWeek" + std::to_string(week));
}

void Weekly::FixWeekPay(int price) {
    if (s->bill->PayOrPrompt(price, "Gold", true))
        FixWeek(1);
}

} // namespace game
