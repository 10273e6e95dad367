/*
 * Checks date arithmetic and the game clock against fixed date texts. A text is parsed into a
 * LocalDateTime, moved or measured, and usually formatted again, so most expectations compare
 * strings. Calendar is tried in both modes: built from a given time it moves by Advance alone, and
 * built without one it reads the system clock. Both ends of the supported range, years 1 and 9999,
 * are covered too.
 */
#include "platform/system/Calendar.h"
#include "platform/system/Result.h"

#include <gtest/gtest.h>
#include <limits>

using platform::Calendar;
using platform::LocalDateTime;

namespace {

// For texts known to be valid. A fatal assertion cannot be used in a function that returns a
// value, so a bad text records a failure and the test goes on with whatever value the result
// holds.
LocalDateTime At(const char* text) {
    const auto parsed = LocalDateTime::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << text << ": " << parsed.error;
    return parsed.value;
}

} // namespace

TEST(CalendarTest, ParsesAndFormatsBackTheSameText) {
    // Covers the first and last second of the range, a leap day, and one-digit fields that must
    // keep their leading zero.
    for (const char* text : {"2026-12-20T00:00:00", "2024-02-29T23:59:59", "0001-01-01T00:00:00",
                             "9999-12-31T23:59:59", "2025-07-04T08:05:09"}) {
        const auto parsed = LocalDateTime::Parse(text);
        ASSERT_TRUE(parsed.Ok()) << text << ": " << parsed.error;
        EXPECT_EQ(parsed.value.Format(), text);
    }
    // The fields all differ, so a swap such as month for day would be seen.
    const LocalDateTime t = At("2025-07-04T08:05:09");
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 7);
    EXPECT_EQ(t.day, 4);
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.second, 9);
}

TEST(CalendarTest, RefusesMalformedAndImpossibleDates) {
    // Some texts have the right shape but name no real moment: 1900 divides by 100 but not by 400,
    // so it has no 29 February. The others break the shape itself, with a space for the T, a
    // missing digit, a sign, a trailing Z or no seconds.
    for (const char* text :
         {"", "2026-02-30T00:00:00", "2025-02-29T12:00:00", "1900-02-29T12:00:00", "2026-13-01T00:00:00",
          "2026-00-10T00:00:00", "2026-04-31T00:00:00", "2026-01-00T00:00:00", "2026-01-01T24:00:00",
          "2026-01-01T00:60:00", "2026-01-01T00:00:60", "0000-01-01T00:00:00", "2026-01-01 00:00:00",
          "2026-1-01T00:00:00", "2026-01-01T00:00:00Z", "2026-01-01T00:00", "+026-01-01T00:00:00",
          "2026-01-01T0a:00:00"}) {
        const auto parsed = LocalDateTime::Parse(text);
        EXPECT_FALSE(parsed.Ok()) << text;
        EXPECT_NE(parsed.error.find(text), std::string::npos) << parsed.error;
    }
}

TEST(CalendarTest, GivesDayOfWeekAndDayOfYear) {
    struct Case {
        const char* text;
        int dayOfWeek;
        int dayOfYear;
    };
    // Weekdays count from Sunday as 0 to Saturday as 6, and days of the year from 1. In 2024, 29
    // February is 31 + 29 = 60 and 1 March is 61.
    const Case cases[] = {
        {"2026-12-20T10:00:00", 0, 354}, // a Sunday
        {"2024-12-31T23:59:59", 2, 366}, // leap year's last day, a Tuesday
        {"2025-12-31T00:00:00", 3, 365}, {"2026-01-01T00:00:00", 4, 1}, {"2024-02-29T00:00:00", 4, 60},
        {"2024-03-01T00:00:00", 5, 61},  {"2000-01-01T00:00:00", 6, 1}, // a Saturday
        {"0001-01-01T00:00:00", 1, 1},                                  // a Monday
    };
    for (const Case& c : cases) {
        const LocalDateTime t = At(c.text);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.text;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.text;
    }
}

TEST(CalendarTest, DateArithmeticCrossesMonthsYearsAndLeapDays) {
    // Adding days keeps the time of day.
    EXPECT_EQ(At("2024-12-31T22:30:00").AddDays(1).Format(), "2025-01-01T22:30:00");
    EXPECT_EQ(At("2024-02-28T06:00:00").AddDays(1).Format(), "2024-02-29T06:00:00");
    EXPECT_EQ(At("2025-03-01T06:00:00").AddDays(-1).Format(), "2025-02-28T06:00:00");
    EXPECT_EQ(At("2025-12-31T23:59:59").AddSeconds(1).Format(), "2026-01-01T00:00:00");
    EXPECT_EQ(At("2026-01-01T00:00:00").AddSeconds(-1).Format(), "2025-12-31T23:59:59");
    EXPECT_EQ(At("2026-05-17T13:45:10").StartOfDay().Format(), "2026-05-17T00:00:00");
    EXPECT_EQ(At("2026-05-17T13:45:10").SecondsSinceMidnight(), 13 * 3600 + 45 * 60 + 10);

    // The result is the second argument minus the first, so it is negative when the second is
    // earlier. 2024 is a leap year, hence 366 days.
    EXPECT_EQ(platform::SecondsBetween(At("2024-01-01T00:00:00"), At("2025-01-01T00:00:00")), 366 * 86400);
    EXPECT_EQ(platform::SecondsBetween(At("2025-01-01T00:00:00"), At("2024-12-31T23:00:00")), -3600);
    EXPECT_EQ(platform::SecondsUntilMidnight(At("2026-03-10T23:00:00")), 3600);
    // At midnight the answer is a whole day, not zero: the midnight meant is the next one.
    EXPECT_EQ(platform::SecondsUntilMidnight(At("2026-03-10T00:00:00")), 86400);
    EXPECT_EQ(platform::SecondsUntilMidnight(At("2026-03-10T23:59:59")), 1);
    // A Sunday at 22:30: 1 h 30 min until the week ends at midnight.
    EXPECT_EQ(platform::SecondsUntilMidnight(At("2026-12-20T22:30:00")), 90 * 60);

    const LocalDateTime t = At("2026-06-15T10:20:30");
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()), t);
    EXPECT_LT(At("2026-06-15T10:20:30"), At("2026-06-15T10:20:31"));
}

TEST(CalendarTest, FixedCalendarAdvancesOnlyWithFedTimeAcrossMidnightAndYearEnd) {
    // Two seconds before the new year, so a short walk crosses a day, a month and a year at once.
    Calendar calendar(At("2025-12-31T23:59:58"));
    ASSERT_TRUE(calendar.IsFixed());
    EXPECT_EQ(calendar.Now().Format(), "2025-12-31T23:59:58");

    // Sixty doubles of 1/60 need not add up to exactly 1, yet the clock must show one whole second
    // gone.
    for (int frame = 0; frame < 60; ++frame) {
        calendar.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(calendar.Now().Format(), "2025-12-31T23:59:59");
    // A part of a second is carried over: the first half changes nothing visible and the second
    // half completes the step.
    calendar.Advance(0.5);
    EXPECT_EQ(calendar.Now().Format(), "2025-12-31T23:59:59");
    calendar.Advance(0.5);
    EXPECT_EQ(calendar.Now().Format(), "2026-01-01T00:00:00");
    EXPECT_EQ(calendar.Now().DayOfYear(), 1);

    // Negative and NaN steps must leave the time alone. The advance after them also shows that no
    // NaN stayed behind in the carried fraction.
    calendar.Advance(-100.0);
    calendar.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(calendar.Now().Format(), "2026-01-01T00:00:00");
    calendar.Advance(86400.0 * 2 + 3600.0);
    EXPECT_EQ(calendar.Now().Format(), "2026-01-03T01:00:00");

    calendar.Set(At("2026-12-20T22:30:00"));
    EXPECT_EQ(calendar.Now().Format(), "2026-12-20T22:30:00");
    EXPECT_EQ(calendar.Now().DayOfWeek(), 0);
}

TEST(CalendarTest, SystemCalendarFollowsTheSystemClockAndIgnoresAdvance) {
    Calendar calendar;
    EXPECT_FALSE(calendar.IsFixed());
    // Taken before the calendar is read, so the difference cannot be negative while the clock runs
    // forward. Had the 30 days counted, it would be 2592000 seconds, far above the 5 allowed for a
    // slow run.
    const LocalDateTime before = Calendar::SystemNow();
    calendar.Advance(86400.0 * 30);
    const LocalDateTime now = calendar.Now();
    EXPECT_TRUE(now.IsValid());
    EXPECT_LE(platform::SecondsBetween(before, now), 5);
    EXPECT_GE(platform::SecondsBetween(before, now), 0);

    // Gives the calendar a set time first, which FollowSystem must then drop.
    calendar.Set(At("2026-01-01T00:00:00"));
    calendar.FollowSystem();
    EXPECT_FALSE(calendar.IsFixed());
}

TEST(CalendarTest, StaysWithinYearsOneTo9999) {
    // Only nine seconds remain, so an hour's step would reach year 10000, which the four-digit
    // text cannot hold.
    Calendar calendar(At("9999-12-31T23:59:50"));
    calendar.Advance(3600);
    EXPECT_EQ(calendar.Now().Format(), "9999-12-31T23:59:59") << "advancing stops at the last second";
    calendar.Advance(1);
    EXPECT_EQ(calendar.Now().Format(), "9999-12-31T23:59:59");
    struct Case {
        int year;
        const char* held;
    };
    // A year out of range moves the whole date to the nearest end, not just the year: 15 June
    // 10000 becomes the last second of 9999, not 15 June 9999. The largest int must be held as
    // well, without overflowing on the way.
    const Case cases[] = {{10000, "9999-12-31T23:59:59"},
                          {2147483647, "9999-12-31T23:59:59"},
                          {0, "0001-01-01T00:00:00"},
                          {-40, "0001-01-01T00:00:00"},
                          {2027, "2027-06-15T12:00:00"}};
    for (const Case& c : cases) {
        LocalDateTime t = At("2027-06-15T12:00:00");
        // Set directly because Parse would refuse such a year.
        t.year = c.year;
        calendar.Set(t);
        EXPECT_EQ(calendar.Now().Format(), c.held) << c.year;
    }
}
