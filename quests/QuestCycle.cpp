/*
 * Decides when a four-step quest moves on, which steps are still open, and how a step's card
 * looks. The functions keep no state: the caller stores the year, the last day and the done flags,
 * and applies the returned change itself.
 */
#include "quests/QuestCycle.h"

#include "platform/object/GameObject.h"
#include "platform/system/Calendar.h"

namespace game {

StepChange StepOn(const platform::LocalDateTime& today, int year, int lastDay, int length) {
    if (lastDay <= 0)
        return StepChange::Next;
    // With `length` 7 and `lastDay` 368 on January 3, the step would begin on day 362, later than
    // day 4, so it is read in the year before.
    if (year <= 0)
        year = lastDay - length + 1 > today.DayOfYear() + 1 ? today.year - 1 : today.year;
    if (today.DayNumber() <= platform::DayNumberOf(year, lastDay))
        return StepChange::None;
    return today.year > year ? StepChange::NewCycle : StepChange::Next;
}

bool FourthStepOpen(const QuestSteps& completed, int current) {
    return current == 3 && completed[0] && completed[1] && completed[2];
}

bool StepOpen(const QuestSteps& completed, int step) {
    // The range is tested first, so an index outside 0 to 3 does not reach `completed`.
    if (step < 0 || step > 3 || completed[step])
        return false;
    return step != 3 || FourthStepOpen(completed, step);
}

platform::Transform* CardChild(platform::Transform* card, int child) {
    return card ? card->GetChild(child) : nullptr;
}

void ShowCardChild(platform::Transform* card, int child, bool on) {
    if (platform::Transform* c = CardChild(card, child))
        c->gameObject().SetActive(on);
}

void DrawQuestCard(platform::Transform* card, int step, int current, const QuestSteps& completed) {
    const bool done = completed[step];
    ShowCardChild(card, 0, step == current);
    ShowCardChild(card, 1, step != current);
    ShowCardChild(card, 2, step <= current && done);
    ShowCardChild(card, 3, step < current && !done);
}

} // namespace game
