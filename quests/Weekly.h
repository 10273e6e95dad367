#pragma once
// Weekly: the weekly bottle hunt. Four weeks (Monday to Sunday) form a cycle with targets of 10,
// 20, 30 and 40 bottles; the boat grants each week's prize when its count reaches the target (the
// fourth only with the first three weeks done). Weekly detects the week change, draws the four
// week cards, runs the page's countdown to next Monday and marks missed weeks done for a video
// or gold.
//
// Week change: a new week for the first check on a date after the stored Sunday (`sunday`,
// counted from January 1 of `sundayYear`, so it may pass December 31), whatever the gap; the
// first new week of a later year restarts the cycle, and a week that spans New Year stays one
// week. A calendar moved back changes nothing, across week boundaries too: the week and its
// counts stay until the calendar is past that Sunday.
//
// Week card children: 0 this week, 1 another week, 2 done mark, 3 fix button (a missed past
// week), 4 the bottle count (its label shows bottlePicked); card 3 also has 5, the open
// fourth-week prize, and 6, the locked one, and shows its count only with the prize open.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace platform {
class Text;
}

namespace game {

class Scripts;

class Weekly : public platform::Component {
    PLATFORM_COMPONENT(Weekly)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Text> timer;                   // the countdown to next Monday
    std::vector<platform::Ref<platform::Transform>> weeks; // the week cards 0..3
    unsigned long t = 0; // the countdown routine while the weekly page shows; 0: none

    // Bottles to pick in `week` (0..3) of the cycle.
    static int Target(int week) { return 10 * week + 10; }

    static void Describe(platform::TypeBuilder<Weekly>& t);
    // Starts a new week when the calendar has passed the stored Sunday.
    void CheckWeek();
    // The weekly page is shown (or a week was fixed): checks the week, starts the countdown and
    // draws the week cards.
    void Enable();
    // Stops the countdown.
    void Disable();
    // Marks `week` done with its count filled to the target, without a prize, and redraws.
    void FixWeek(int week);
    // The video fix of week 0 or 2.
    void FixWeekFree(int week);
    // The gold fix of week 1.
    void FixWeekPay(int price);

private:
    void DrawCards();
};

} // namespace game
