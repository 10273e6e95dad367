/*
 * These tests move the calendar and check how Weekly steps through a cycle of four weeks, numbered
 * 0 to 3, each ending on a Sunday stored as a day of the year. CheckWeek compares the date with
 * that Sunday and updates the week, bottle counts and completion flags in dd(). Enable then draws
 * this state on four cards and starts the countdown, while the fix buttons complete a missed week
 * for gold or a watched video.
 */
#include "quests/Weekly.h"
#include "core/NotEnough.h"
#include "platform/system/Calendar.h"
#include "platform/system/Result.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"
#include "tests/support/QuestCards.h"

#include <gtest/gtest.h>

#include <string>

using game::Weekly;
using platform::LocalDateTime;

namespace {

// Card state is read as a string of child indices, so one comparison covers both what a card shows
// and what it hides.
class WeeklyTest : public GameTest {
protected:
    Weekly& weekly() { return *scripts().weekly; }
    // The search includes inactive objects, because a locked fourth-week card hides its count
    // while the text is still kept up to date.
    std::string Count(int j) {
        return weekly()
            .weeks.at(j)
            ->GetChild(4)
            ->gameObject()
            .GetComponentInChildren<platform::Text>(true)
            ->text;
    }
    std::string Shown(int i) { return ShownChildren(*weekly().weeks.at(i)); }
    // Calls the check directly, so a date change can be tested without reloading the scene. The
    // hour is fixed because only the date should matter.
    void CheckOn(const std::string& date) {
        engine.calendar().Set(LocalDateTime::Parse(date + "T10:00:00").value);
        weekly().CheckWeek();
    }
};

TEST_F(WeeklyTest, TheFirstCheckEndsTheWeekOnTheComingSunday) {
    struct Case {
        const char* clock;
        int sunday;
    };
    // December 21 is day 355, and six more days give 361. For December 29, day 363, the Sunday is
    // January 3, stored as 365 + 3 = 368 instead of wrapping to 3.
    const Case cases[] = {{"2026-12-21T10:00:00", 361},  // Monday
                          {"2026-04-10T10:00:00", 102},  // Friday, day 100
                          {"2030-04-10T08:00:00", 104},  // Wednesday, day 100
                          {"2026-04-12T10:00:00", 102},  // Sunday: today
                          {"2026-12-29T10:00:00", 368}}; // Tuesday: past the year's end
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Boot(false, c.clock);
        EXPECT_EQ(dd().week, 0);
        EXPECT_EQ(dd().sunday, c.sunday);
        EXPECT_EQ(dd().bottlePicked, (std::array<int, 4>{}));
        EXPECT_EQ(dd().completedWeek, (std::array<bool, 4>{}));
        engine.world().DestroyScene();
        // DD survives the scene, so it has to be destroyed as well. Otherwise the next Boot would
        // find the previous case's week and Sunday.
        engine.world().DestroyImmediate(Root("DD"));
    }
}

TEST_F(WeeklyTest, ANewWeekEndsOnItsSunday) {
    Boot(false, "2030-04-01T10:00:00"); // Monday, day 91
    CheckOn("2030-04-10");              // Wednesday, day 100
    EXPECT_EQ(dd().week, 1);
    EXPECT_EQ(dd().sunday, 104);
    // The stored Sunday still belongs to its week: day 104 does not advance, only a later day
    // does.
    CheckOn("2030-04-14"); // its Sunday
    EXPECT_EQ(dd().week, 1);
    engine.world().DestroyScene();
    engine.world().DestroyImmediate(Root("DD"));

    Boot(false, "2027-04-05T10:00:00"); // Monday, day 95
    ASSERT_EQ(dd().sunday, 101);
    CheckOn("2027-04-10"); // Saturday, day 100
    EXPECT_EQ(dd().sunday, 101) << "the same week";
    // Day 104 is past 101, so the week advances. The new end is counted from today's weekday:
    // Wednesday plus four days gives 108.
    CheckOn("2027-04-14"); // Wednesday, day 104
    EXPECT_EQ(dd().week, 1);
    EXPECT_EQ(dd().sunday, 108);
    engine.world().DestroyScene();

    Boot(false, "2028-04-03T10:00:00"); // a leap year: Monday, day 94
    // February 29 shifts the days by one, making April 9 day 100 instead of 99. The stored Sunday
    // must use the same count, or this check would advance too early.
    CheckOn("2028-04-09");              // its Sunday, day 100
    EXPECT_EQ(dd().week, 0);
    CheckOn("2028-04-12"); // Wednesday, day 103
    EXPECT_EQ(dd().sunday, 107);
}

TEST_F(WeeklyTest, ChecksWithinAWeekChangeNothingAndTheNextMondayMovesOneStep) {
    Boot(); // Monday 2026-12-21: week 0 ends on day 361
    dd().bottlePicked[0] = 4;
    for (const char* date : {"2026-12-22", "2026-12-25", "2026-12-27"}) {
        CheckOn(date);
        EXPECT_EQ(dd().week, 0) << date;
        EXPECT_EQ(dd().sunday, 361) << date;
    }
    // A reload within the same week must keep the counts.
    Reload();
    EXPECT_EQ(dd().bottlePicked[0], 4);
    CheckOn("2026-12-28"); // Monday
    EXPECT_EQ(dd().week, 1);
    EXPECT_EQ(dd().sunday, 368) << "January 3 as day 368";
    EXPECT_EQ(dd().bottlePicked[0], 4) << "counts stay until a new cycle";
    // January 1 is day 1 of a new year, yet it must be read against 368 as day 366, still within
    // the week.
    CheckOn("2027-01-01"); // Friday of the same week, across New Year
    EXPECT_EQ(dd().week, 1);
    EXPECT_EQ(dd().sunday, 368);
    // January 4 would be day 369, one past the stored Sunday. The cycle restarts at week 0
    // although only week 1 had been reached, and the end becomes day 10 of the new year.
    CheckOn("2027-01-04"); // Monday: a new year restarts the cycle
    EXPECT_EQ(dd().week, 0);
    EXPECT_EQ(dd().sunday, 10);
    EXPECT_EQ(dd().bottlePicked[0], 0);
    // March 17 is day 76, a Wednesday, so the week ends on day 80. Missed weeks are not made up
    // one by one.
    CheckOn("2027-03-17"); // ten weeks later: one step
    EXPECT_EQ(dd().week, 1);
    EXPECT_EQ(dd().sunday, 80);
}

TEST_F(WeeklyTest, ANewCycleClearsTheCountsAndTheFlags) {
    Boot(); // 2026-12-21
    CheckOn("2026-12-28");
    CheckOn("2027-01-04"); // the new year: week 0
    ASSERT_EQ(dd().week, 0);
    CheckOn("2027-01-11");
    // Each check falls on the Monday after the stored Sunday, because a single check moves at most
    // one week.
    CheckOn("2027-01-18");
    CheckOn("2027-01-25");
    ASSERT_EQ(dd().week, 3);
    dd().bottlePicked = {10, 20, 30, 12};
    dd().completedWeek = {true, true, true, false};
    // Week 3 is the last, so the next step returns to 0 and starts a new cycle, even without a
    // change of year.
    CheckOn("2027-02-01");
    EXPECT_EQ(dd().week, 0);
    EXPECT_EQ(dd().bottlePicked, (std::array<int, 4>{}));
    EXPECT_EQ(dd().completedWeek, (std::array<bool, 4>{}));
}

TEST_F(WeeklyTest, TheCountdownReadsDaysHoursAndMinutesToMonday) {
    Boot(false, "2026-12-27T22:30:00"); // Sunday
    weekly().Enable();
    Frames(1);
    EXPECT_EQ(weekly().timer->text, "0d 1h 30m");
    // 59 seconds stay inside the first minute, and the two after that cross it, so the text must
    // change exactly once.
    Seconds(59);
    EXPECT_EQ(weekly().timer->text, "0d 1h 30m") << "refreshed once a minute";
    Seconds(2);
    EXPECT_EQ(weekly().timer->text, "0d 1h 29m");
    weekly().Disable();
}

// Children: 0 this week, 1 another week, 2 done, 3 fix, 4 the bottle count, 5 the prize,
// 6 the locked fourth-week prize (card 3 only; the other cards keep theirs hidden).
TEST_F(WeeklyTest, TheCardsShowThisWeekThePastWeeksAndTheFourthWeekPrize) {
    struct Case {
        int week;
        std::array<bool, 4> done;
        std::array<const char*, 4> cards;
    };
    // Each digit is a visible child. In the second case card 1 reads "1345": not this week, fix
    // offered, count and prize shown. The last card keeps its locked prize, "16" or "06", until
    // weeks 0 to 2 are all done.
    const Case cases[] = {
        {0, {}, {"045", "145", "145", "16"}},
        {2, {true, false, false}, {"1245", "1345", "045", "16"}},
        {3, {true, false, true, false}, {"1245", "1345", "1245", "06"}},
        {3, {true, true, true, false}, {"1245", "1245", "1245", "045"}},
        {3, {true, true, true, true}, {"1245", "1245", "1245", "0245"}},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE("week " + std::to_string(c.week));
        dd().week = c.week;
        dd().completedWeek = c.done;
        dd().bottlePicked = {3, 14, 25, 36};
        // The state is written directly into dd(), so Enable has to run again to redraw the cards.
        weekly().Enable();
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(Shown(j), c.cards[j]) << "card " << j;
            EXPECT_EQ(Count(j), std::to_string(dd().bottlePicked[j])) << "card " << j;
        }
    }
}

TEST_F(WeeklyTest, TheGoldFixOfWeekOneFillsItsCountAndOpensTheFourthWeek) {
    Boot();
    dd().week = 3;
    dd().completedWeek = {true, false, true, false};
    dd().bottlePicked = {10, 7, 30, 5};
    dd().totalCoin = 900;
    scripts().mm->MyAdventure(0);
    scripts().mm->MyAdventure(3);
    EXPECT_EQ(Shown(3), "06") << "no count and a locked chest while week 1 is missed";
    platform::Button& fix = FixButton(*weekly().weeks.at(1));
    const int price = FixPrice(fix);

    // Two gold short: nothing may be paid or filled, and the prompt must name the missing 2.
    dd().totalGold = price - 2;
    fix.Click();
    EXPECT_FALSE(dd().completedWeek[1]);
    EXPECT_EQ(dd().bottlePicked[1], 7);
    EXPECT_TRUE(scripts().panels->notEnoughGoldPanel->activeSelf());
    EXPECT_EQ(scripts().notEnough->neededGold->text, "2");
    scripts().panels->notEnoughGoldPanel->SetActive(false);

    dd().totalGold = price + 3;
    fix.Click();
    EXPECT_TRUE(dd().completedWeek[1]);
    // The fix raises the count from 7 to 20, the full amount for this week, instead of adding to
    // it.
    EXPECT_EQ(dd().bottlePicked[1], 20);
    EXPECT_EQ(dd().totalGold, 3);
    EXPECT_EQ(dd().totalCoin, 900);
    EXPECT_EQ(Shown(1), "1245");
    EXPECT_EQ(Count(1), "20");
    // Week 1 was the only one missing, so the fourth card unlocks at once, without the tab being
    // opened again.
    EXPECT_EQ(Shown(3), "045");
}

TEST_F(WeeklyTest, TheVideoFixesFillTheWeekOnceTheVideoIsWatched) {
    Boot();
    Seconds(1.5); // the first video has loaded
    dd().week = 3;
    dd().bottlePicked = {4, 0, 29, 0};
    scripts().mm->MyAdventure(0);
    scripts().mm->MyAdventure(3);
    for (int week : {0, 2}) {
        SCOPED_TRACE("week " + std::to_string(week));
        platform::Button& fix = FixButton(*weekly().weeks.at(week));
        // Weeks 0 and 2 are fixed by video and week 1 by gold. The week travels as the button's
        // argument and returns in the reward name, "fixWeek0" or "fixWeek2".
        ASSERT_EQ(fix.operation, "FixWeekFree");
        EXPECT_EQ(fix.intArgument, week);
        fix.Click();
        EXPECT_EQ(dd().reward, "fixWeek" + std::to_string(week));
        EXPECT_EQ(dd().obj, &weekly());
        EXPECT_FALSE(dd().completedWeek[week]) << "nothing before the video was watched";
        WatchVideo();
        EXPECT_TRUE(dd().completedWeek[week]);
        EXPECT_EQ(dd().bottlePicked[week], Weekly::Target(week));
        EXPECT_EQ(Shown(week), "1245");
    }
    EXPECT_EQ(Shown(1), "1345") << "week 1 still waits for its gold fix";
}

TEST(WeekCountdown, TextHasNoLeadingZeros) {
    EXPECT_EQ(game::WeekCountdownText(0), "0d 0h 0m");
    // A deadline already passed reads as zero instead of showing negative parts.
    EXPECT_EQ(game::WeekCountdownText(-3), "0d 0h 0m");
    EXPECT_EQ(game::WeekCountdownText(5400), "0d 1h 30m");
    // The last 59 seconds are dropped, not rounded up, so the text stays at 15 minutes.
    EXPECT_EQ(game::WeekCountdownText(3 * 86400 + 7 * 3600 + 15 * 60 + 59), "3d 7h 15m");
}

} // namespace
