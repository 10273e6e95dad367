// The daily word and the weekly hunt under a calendar that moves: back by any amount nothing
// starts again, forward by any amount one step, and the turn of a year restarts both cycles.
#include "platform/system/Calendar.h"
#include "platform/system/Result.h"
#include "quests/Daily.h"
#include "quests/Weekly.h"
#include "tests/run/BoatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LocalDateTime;

namespace {

enum class Change { None, Next, NewCycle };

const char* Name(Change c) {
    return c == Change::None ? "none" : c == Change::Next ? "next" : "new cycle";
}

class CalendarMoveTest : public BoatTest {
protected:
    // The calendar set to `when` and both quests checked, as every load of the main scene does.
    void CheckAt(const std::string& when) {
        engine.calendar().Set(LocalDateTime::Parse(when).value);
        scripts().daily->CheckDay();
        scripts().weekly->CheckWeek();
    }
    // Progress in the middle of both cycles: day 1 and week 1, the first of each done.
    void SeedProgress() {
        dd().day = 1;
        dd().completedDay = {true, false, false, false};
        dd().letterPicked = 2;
        dd().week = 1;
        dd().completedWeek = {true, false, false, false};
        dd().bottlePicked = {10, 9, 0, 0};
    }
    void ExpectDay(Change c, std::size_t wordsBefore) {
        SCOPED_TRACE(std::string("day: ") + Name(c));
        EXPECT_EQ(dd().day, c == Change::None ? 1 : c == Change::Next ? 2 : 0);
        EXPECT_EQ(dd().completedDay[0], c != Change::NewCycle);
        EXPECT_EQ(dd().letterPicked, c == Change::None ? 2 : 0);
        EXPECT_EQ(dd().usedWords.size(), wordsBefore + (c == Change::None ? 0 : 1));
    }
    void ExpectWeek(Change c) {
        SCOPED_TRACE(std::string("week: ") + Name(c));
        EXPECT_EQ(dd().week, c == Change::None ? 1 : c == Change::Next ? 2 : 0);
        EXPECT_EQ(dd().completedWeek[0], c != Change::NewCycle);
        EXPECT_EQ(dd().bottlePicked[1], c == Change::NewCycle ? 0 : 9);
    }
};

TEST_F(CalendarMoveTest, BackNothingStartsForwardOneStepAndANewYearRestarts) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        Change day, week;
    };
    // 2027-01-04 is a Monday; 2028-02-28 a Monday before a leap day; 2027-03-28 and 2027-10-31
    // are the Sundays on which daylight saving starts and ends (the hour 02:00-03:00 skipped,
    // then repeated).
    const Case cases[] = {
        {"back 1 day", "2027-01-04T10:00:00", "2027-01-03T10:00:00", Change::None, Change::None},
        {"back 2 days", "2027-01-04T10:00:00", "2027-01-02T10:00:00", Change::None, Change::None},
        {"back 10 days", "2027-01-04T10:00:00", "2026-12-25T10:00:00", Change::None, Change::None},
        {"back a year", "2027-01-04T10:00:00", "2026-01-04T10:00:00", Change::None, Change::None},
        {"back to 1970", "2027-01-04T10:00:00", "1970-01-01T00:00:00", Change::None, Change::None},
        {"back to year 1", "2027-01-04T10:00:00", "0001-01-01T00:00:00", Change::None, Change::None},
        {"back within the week", "2027-01-08T10:00:00", "2027-01-05T10:00:00", Change::None, Change::None},
        {"back a day across midnight", "2027-03-28T00:30:00", "2027-03-27T23:30:00", Change::None,
         Change::None},
        {"forward a day", "2027-01-04T10:00:00", "2027-01-05T10:00:00", Change::Next, Change::None},
        {"forward ten weeks", "2027-01-04T10:00:00", "2027-03-17T10:00:00", Change::Next, Change::Next},
        {"forward across New Year, the same week", "2026-12-30T10:00:00", "2027-01-02T10:00:00",
         Change::NewCycle, Change::None},
        {"forward across New Year into a new week", "2026-12-30T10:00:00", "2027-01-05T10:00:00",
         Change::NewCycle, Change::NewCycle},
        {"forward across New Year at midnight", "2026-12-31T23:59:59", "2027-01-01T00:00:00",
         Change::NewCycle, Change::None},
        {"forward four years", "2027-01-04T10:00:00", "2031-06-02T10:00:00", Change::NewCycle,
         Change::NewCycle},
        {"onto a leap day", "2028-02-28T10:00:00", "2028-02-29T10:00:00", Change::Next, Change::None},
        {"off a leap day", "2028-02-29T10:00:00", "2028-03-01T10:00:00", Change::Next, Change::None},
        {"back over a leap day", "2028-03-01T10:00:00", "2028-02-28T10:00:00", Change::None, Change::None},
        {"the night daylight saving starts", "2027-03-27T23:30:00", "2027-03-28T03:00:00", Change::Next,
         Change::None},
        {"the skipped hour", "2027-03-28T01:59:59", "2027-03-28T03:00:00", Change::None, Change::None},
        {"the repeated hour", "2027-10-31T02:59:00", "2027-10-31T02:00:00", Change::None, Change::None},
        {"the night after daylight saving ends", "2027-10-31T23:30:00", "2027-11-01T00:30:00", Change::Next,
         Change::Next},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.from + " to " + c.to);
        Boot(false, c.from);
        SeedProgress();
        const std::size_t words = dd().usedWords.size();
        const std::string word = scripts().daily->randWord;
        CheckAt(c.to);
        ExpectDay(c.day, words);
        ExpectWeek(c.week);
        if (c.day == Change::None) {
            EXPECT_EQ(scripts().daily->randWord, word);
            // Back to the date it was: still nothing new.
            CheckAt(c.from);
            ExpectDay(Change::None, words);
            ExpectWeek(Change::None);
        }
        engine.world().DestroyScene();
        engine.world().DestroyImmediate(Root("DD"));
    }
}

// The trial's reproduction: a word finished and bottles picked on Monday; the calendar moved
// back 2 or 10 days, a run played there, then forward again. Every move goes through a reload
// of the main scene, as the game's own checks run.
TEST_F(CalendarMoveTest, AMoveBackAndForwardAgainPaysEachPrizeOnce) {
    for (const char* back : {"2027-01-02T18:00:00", "2026-12-25T18:00:00"}) {
        SCOPED_TRACE(back);
        Boot(false, "2027-01-04T10:00:00");
        StartRun();
        const std::string word = scripts().daily->randWord;
        ASSERT_FALSE(word.empty());
        const int coins = dd().totalCoin;
        for (std::size_t i = 0; i < word.size(); ++i)
            Touch("Letter");
        for (int i = 0; i < 9; ++i)
            Touch("Bottle");
        ASSERT_TRUE(dd().completedDay[0]);
        ASSERT_EQ(dd().totalCoin, coins + 500) << "day 0 pays 500 coins";

        engine.calendar().Set(LocalDateTime::Parse(back).value);
        Reload();
        EXPECT_EQ(scripts().daily->randWord, word);
        EXPECT_TRUE(dd().completedDay[0]);
        EXPECT_EQ(dd().bottlePicked[0], 9);
        StartRun();
        Touch("Letter");
        EXPECT_EQ(dd().totalCoin, coins + 500) << "a letter more pays nothing";

        engine.calendar().Set(LocalDateTime::Parse("2027-01-04T19:00:00").value);
        Reload();
        EXPECT_EQ(dd().day, 0);
        EXPECT_EQ(scripts().daily->randWord, word);
        EXPECT_TRUE(dd().completedDay[0]);
        EXPECT_EQ(dd().bottlePicked[0], 9);
        EXPECT_EQ(dd().totalCoin, coins + 500);

        engine.calendar().Set(LocalDateTime::Parse("2027-01-05T10:00:00").value);
        Reload();
        EXPECT_EQ(dd().day, 1) << "the next day comes as ever";
        EXPECT_NE(scripts().daily->randWord, word);
        EXPECT_EQ(dd().letterPicked, 0);
        EXPECT_EQ(dd().bottlePicked[0], 9) << "the same week";
        engine.world().DestroyScene();
        engine.world().DestroyImmediate(Root("DD"));
    }
}

// A save of an earlier build kept no year: its days are read as that build did, once, and then
// carry the year of the check.
TEST_F(CalendarMoveTest, ASaveWithoutYearsIsReadAsBeforeAndThenKeepsThem) {
    struct Case {
        const char* now;
        int dayOfYear, sunday;
        Change day, week;
    };
    const Case cases[] = {
        {"2027-01-04T10:00:00", 4, 10, Change::None, Change::None},            // the same day and week
        {"2027-01-04T10:00:00", 5, 10, Change::None, Change::None},            // a day ahead: a time zone
        {"2027-01-04T10:00:00", 2, 3, Change::Next, Change::Next},             // days before
        {"2027-01-04T10:00:00", 365, 368, Change::NewCycle, Change::NewCycle}, // last year's
        {"2027-01-02T10:00:00", 364, 368, Change::NewCycle, Change::None},     // its week spans New Year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + ", day " + std::to_string(c.dayOfYear));
        Boot(false, c.now);
        SeedProgress();
        dd().dayOfYear = c.dayOfYear;
        dd().sunday = c.sunday;
        dd().dayYear = dd().sundayYear = 0;
        const std::size_t words = dd().usedWords.size();
        CheckAt(c.now);
        ExpectDay(c.day, words);
        ExpectWeek(c.week);
        EXPECT_EQ(dd().dayYear, c.day == Change::None ? 0 : 2027);
        engine.world().DestroyScene();
        engine.world().DestroyImmediate(Root("DD"));
    }
}

} // namespace
