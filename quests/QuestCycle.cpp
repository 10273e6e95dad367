/*
 * Plain functions over a cycle's done flags and its current step; nothing is stored here, so each
 * call passes the state it wants judged or drawn.
 */
#include "quests/QuestCycle.h"

#include "platform/object/GameObject.h"

namespace game {

bool FourthStepOpen(const QuestSteps& completed, int current) {
    return current == 3 && completed[0] && completed[1] && completed[2];
}

bool StepOpen(const QuestSteps& completed, int step) {
    // The range test comes first, so a bad step never indexes the array.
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
    // With the cycle at step 1, a done step 2 fails both tests and shows neither mark nor button.
    ShowCardChild(card, 2, step <= current && done);
    ShowCardChild(card, 3, step < current && !done);
}

} // namespace game
