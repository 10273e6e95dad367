/*
 * Checks the countdown text and the two deadlines it can count to, the next midnight and the next
 * Monday. Deadlines are compared as differences in seconds from a fixed local time, so no test
 * reads the real clock.
 */
#include "quests/Countdown.h"

#include "platform/system/Calendar.h"
#include "platform/system/Result.h"

#include <gtest/gtest.h>

namespace {

TEST(Countdown, TextHasNoLeadingZerosAndDaysFromAWholeDayOn) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // Zero and negative spans both read as zero. 18189 is 5 * 3600 + 3 * 60 + 9, and 568800 is 6 *
    // 86400 + 14 * 3600.
    const Case cases[] = {{0, "0h 0m 0s"},         {-5, "0h 0m 0s"},       {9, "0h 0m 9s"},
                          {18189, "5h 3m 9s"},     {86399, "23h 59m 59s"}, {86400, "1d 0h 0m 0s"},
                          {568800, "6d 14h 0m 0s"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST(Countdown, MidnightAndMondayAreTheNextOnesAfterNow) {
    using platform::LocalDateTime;
    const LocalDateTime monday = LocalDateTime::Parse("2026-12-21T10:00:00").value;
    EXPECT_EQ(game::NextMidnight(monday).SecondsSinceEpoch() - monday.SecondsSinceEpoch(), 14 * 3600);
    EXPECT_EQ(game::NextMonday(monday).SecondsSinceEpoch() - monday.SecondsSinceEpoch(),
              (6 * 24 + 14) * 3600);
    const LocalDateTime sunday = LocalDateTime::Parse("2026-12-27T23:59:59").value;
    EXPECT_EQ(game::NextMonday(sunday).SecondsSinceEpoch() - sunday.SecondsSinceEpoch(), 1);
    // Exactly on Monday's midnight the answer is a full week later, not zero.
    const LocalDateTime mondayMidnight = LocalDateTime::Parse("2026-12-28T00:00:00").value;
    EXPECT_EQ(game::NextMonday(mondayMidnight).SecondsSinceEpoch() - mondayMidnight.SecondsSinceEpoch(),
              7 * 24 * 3600);
}

} // namespace
