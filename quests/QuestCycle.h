#pragma once
// What the daily word and the weekly hunt share: a cycle of four steps (days or weeks) with a
// prize each, the fourth opening only once the first three are done, and a card per step on
// the quest's page. Children of every card: 0 the current step, 1 another step, 2 the done
// mark, 3 the fix button (a missed past step).

#include <array>

namespace platform {
class Transform;
struct LocalDateTime;
} // namespace platform

namespace game {

// Which of the four steps are done.
using QuestSteps = std::array<bool, 4>;

// What a check of the calendar does to the current step.
enum class StepChange {
    None,     // today is within the step, or before it (a calendar moved back)
    Next,     // today is past the step: the cycle moves one step on, however far past
    NewCycle, // today is past the step and in a later year: the cycle starts again
};

// The change on `today` for a step that ends on day `lastDay` of `year` (a day past December 31
// runs into the next year) and lasts `length` days. A `lastDay` of 0 is before the first step:
// the next one. A `year` of 0 (a save of an earlier build, which kept no year) reads the step in
// today's year, or in the year before when it would then begin more than one day after today.
StepChange StepOn(const platform::LocalDateTime& today, int year, int lastDay, int length);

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
