#pragma once
// What the daily word and the weekly hunt share: a cycle of four steps (days or weeks) with a
// prize each, the fourth opening only once the first three are done, and a card per step on
// the quest's page. Children of every card: 0 the current step, 1 another step, 2 the done
// mark, 3 the fix button (a missed past step).

#include <array>

namespace platform {
class Transform;
}

namespace game {

// Which of the four steps are done.
using QuestSteps = std::array<bool, 4>;

// The cycle is at its fourth step with the first three done: the fourth prize is open.
bool FourthStepOpen(const QuestSteps& completed, int current);

// Step `step` still offers its pickups: a step of the cycle, not done, and the fourth only
// while it is open.
bool StepOpen(const QuestSteps& completed, int step);

// Child `child` of `card`, or null when either is missing.
platform::Transform* CardChild(platform::Transform* card, int child);
// Shows or hides child `child` of `card`, when both are there.
void ShowCardChild(platform::Transform* card, int child, bool on);

// Draws the card of step `step` while the cycle is at step `current` (children 0 to 3).
void DrawQuestCard(platform::Transform* card, int step, int current, const QuestSteps& completed);

} // namespace game
