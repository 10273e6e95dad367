#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

// A date and time on the local wall clock, years 1 to 9999. Arithmetic on it is wall-clock
// arithmetic: every day has 86400 seconds, whatever daylight saving does.
struct LocalDateTime {
    int year = 2000; // 1..9999
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // Parses exactly "YYYY-MM-DDTHH:MM:SS"; fails on any other shape or an impossible date or time.
    static Result<LocalDateTime> Parse(std::string_view text);

    // The moment `seconds` after 0001-01-01T00:00:00 (the inverse of SecondsSinceEpoch).
    static LocalDateTime FromSecondsSinceEpoch(std::int64_t seconds);

    // "YYYY-MM-DDTHH:MM:SS", the form Parse reads.
    std::string Format() const;

    // True when every field is in range and the day exists in its month.
    bool IsValid() const;

    // 0 Sunday, 1 Monday .. 6 Saturday.
    int DayOfWeek() const;

    // 1 for January 1 .. 365, or 366 on December 31 of a leap year.
    int DayOfYear() const;

    // Seconds since this day's midnight, 0..86399.
    int SecondsSinceMidnight() const;

    // Seconds since 0001-01-01T00:00:00 on the wall clock.
    std::int64_t SecondsSinceEpoch() const;

    // Days since 0001-01-01 (0 on that day): dates compare and subtract as these numbers.
    std::int64_t DayNumber() const;

    // The same time of day `days` days later (earlier when negative).
    LocalDateTime AddDays(int days) const;

    // The moment `seconds` later (earlier when negative).
    LocalDateTime AddSeconds(std::int64_t seconds) const;

    // Midnight at the start of this date.
    LocalDateTime StartOfDay() const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// True for leap years of the Gregorian calendar.
bool IsLeapYear(int year);

// Number of days in `month` (1..12) of `year`; 0 for a month out of range.
int DaysInMonth(int year, int month);

// The day number (LocalDateTime::DayNumber) of day `dayOfYear` of `year`; a day past the year's
// end runs on into the next year, a day below 1 back into the one before.
std::int64_t DayNumberOf(int year, int dayOfYear);

// Seconds from `from` to `to`: positive when `to` is later.
std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

// Seconds from `now` to the next local midnight, 1..86400.
std::int64_t SecondsUntilMidnight(const LocalDateTime& now);

// The game's local calendar clock. It either follows the system's local clock or is fixed at a set
// time and then moves only by the real (unscaled) seconds the engine feeds it, so headless runs see
// the same dates every time. It stays within years 1 to 9999: a time outside them (set, reached by
// advancing, or read from the system) is held at the first or last second of that range.
class Calendar {
public:
    // Follows the system's local clock.
    Calendar() = default;

    // Fixed at `start`.
    explicit Calendar(const LocalDateTime& start);

    // True when fixed (set), false when following the system clock.
    bool IsFixed() const { return fixed; }

    // Fixes the calendar at `now` (the --clock option, the script's clock command).
    void Set(const LocalDateTime& now);

    // Follows the system's local clock again.
    void FollowSystem();

    // Moves a fixed calendar forward by `seconds` of real time (fractions accumulate; one call moves
    // at most 10^10 s). Ignored when following the system clock, and for negative or non-finite values.
    void Advance(double seconds);

    // The current local date and time.
    LocalDateTime Now() const;

    // The system's current local date and time.
    static LocalDateTime SystemNow();

private:
    bool fixed = false;
    LocalDateTime current; // the fixed time, in whole seconds
    double fraction = 0.0; // advanced seconds not yet added to `current`, 0..1
};

} // namespace platform
