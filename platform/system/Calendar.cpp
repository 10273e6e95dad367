/*
 * Converts dates to day and second counts and back, and runs a calendar clock on those counts.
 * DaysFromCivil and CivilFromDays count from 1970, and EpochDays shifts that to year 1. AddDays
 * and AddSeconds turn the date into seconds, add, and turn the sum back, so carries into months
 * and years need no code of their own. That arithmetic does not limit the year; Calendar does, by
 * passing the times it takes in through WithinYears.
 */
#include "platform/system/Calendar.h"
#include "platform/system/Result.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
// The longest step Advance takes at once (about 317 years), so the sum cannot overflow.
constexpr double MaxAdvanceSeconds = 1e10;

// Days from 1970-01-01 to the given proleptic Gregorian date (the well-known era-based algorithm:
// years counted from March so the leap day comes last, in 400-year eras).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months of the year before, so 1970-01-01 is taken as month 10
    // of 1969 (March being 0).
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is moved down first: year -1 gives era -1
    // and yearOfEra 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // (153 * month + 2) / 5 is the number of days before a month counted from March: 0 for March,
    // 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01, which makes
    // that date 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil.
void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365: day 1460, the first leap day of an era,
    // gives 1459 / 365 = 3, still the fourth year.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 / 153 = 1
    // (April).
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
}

// This is -719162; subtracting it makes 0001-01-01 day 0.
constexpr std::int64_t EpochDays = DaysFromCivil(1, 1, 1);

// Rounds toward minus infinity, where / rounds toward zero: second -1 falls on day -1, which
// leaves 86399 seconds within that day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The first and last moments of the calendar's years 1 to 9999.
constexpr LocalDateTime kFirstMoment{1, 1, 1, 0, 0, 0};
constexpr LocalDateTime kLastMoment{9999, 12, 31, 23, 59, 59};

// `t` held within the calendar's years: a time before year 1 or after 9999 becomes its first or
// last moment.
LocalDateTime WithinYears(const LocalDateTime& t) {
    return t.year < 1 ? kFirstMoment : t.year > 9999 ? kLastMoment : t;
}

// Reads `count` decimal digits at `pos`; false if any is not a digit.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

Result<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    using ParseResult = Result<LocalDateTime>;
    const std::string shown = std::string("\"").append(text).append("\"");
    constexpr std::string_view Shape = "YYYY-MM-DDTHH:MM:SS";
    // With the length settled, the indexing and the fixed offsets below stay inside the text.
    if (text.size() != Shape.size()) {
        return ParseResult::Fail("date-time " + shown + " is not of the form YYYY-MM-DDTHH:MM:SS");
    }
    for (std::size_t i = 0; i < Shape.size(); ++i) {
        const bool isSeparator = Shape[i] == '-' || Shape[i] == 'T' || Shape[i] == ':';
        if (isSeparator ? text[i] != Shape[i] : (text[i] < '0' || text[i] > '9')) {
            return ParseResult::Fail("date-time " + shown + " is not of the form YYYY-MM-DDTHH:MM:SS");
        }
    }
    LocalDateTime t;
    // The loop above has proved these positions to be digits, so the results need no check.
    ReadDigits(text, 0, 4, t.year);
    ReadDigits(text, 5, 2, t.month);
    ReadDigits(text, 8, 2, t.day);
    ReadDigits(text, 11, 2, t.hour);
    ReadDigits(text, 14, 2, t.minute);
    ReadDigits(text, 17, 2, t.second);
    // The shape alone lets 2023-02-29 through; it is refused here because that February has 28
    // days.
    if (!t.IsValid()) {
        return ParseResult::Fail("date-time " + shown + " does not exist");
    }
    return ParseResult::Success(t);
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, SecondsPerDay);
    const std::int64_t inDay = seconds - days * SecondsPerDay;
    LocalDateTime t;
    std::int64_t year = 0;
    CivilFromDays(days + EpochDays, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

std::string LocalDateTime::Format() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

int LocalDateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday (4).
    const std::int64_t days = DaysFromCivil(year, month, day);
    // % keeps the sign of a negative count, hence the added 7: 1969-12-27 is day -5, giving -1 and
    // then 6, Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

int LocalDateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int LocalDateTime::SecondsSinceMidnight() const {
    return hour * 3600 + minute * 60 + second;
}

std::int64_t LocalDateTime::SecondsSinceEpoch() const {
    return (DaysFromCivil(year, month, day) - EpochDays) * SecondsPerDay + SecondsSinceMidnight();
}

std::int64_t LocalDateTime::DayNumber() const {
    return DaysFromCivil(year, month, day) - EpochDays;
}

std::int64_t DayNumberOf(int year, int dayOfYear) {
    return DaysFromCivil(year, 1, 1) - EpochDays + dayOfYear - 1;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
    return AddSeconds(std::int64_t{days} * SecondsPerDay);
}

LocalDateTime LocalDateTime::AddSeconds(std::int64_t seconds) const {
    return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
}

LocalDateTime LocalDateTime::StartOfDay() const {
    LocalDateTime t = *this;
    t.hour = 0;
    t.minute = 0;
    t.second = 0;
    return t;
}

std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return to.SecondsSinceEpoch() - from.SecondsSinceEpoch();
}

std::int64_t SecondsUntilMidnight(const LocalDateTime& now) {
    // Measured to the next day's midnight, so 00:00:00 gives 86400 and 23:59:59 gives 1.
    return SecondsBetween(now, now.StartOfDay().AddDays(1));
}

Calendar::Calendar(const LocalDateTime& start) {
    Set(start);
}

void Calendar::Set(const LocalDateTime& now) {
    fixed = true;
    current = WithinYears(now);
    fraction = 0.0;
}

void Calendar::FollowSystem() {
    // `current` keeps its old value, but Now does not read it until Set fixes the calendar again.
    fixed = false;
    fraction = 0.0;
}

void Calendar::Advance(double seconds) {
    if (!fixed || !std::isfinite(seconds) || seconds <= 0.0) {
        return;
    }
    fraction += std::fmin(seconds, MaxAdvanceSeconds);
    // The small margin lets sixty frames of 1/60 s add up to exactly one second.
    const double whole = std::floor(fraction + 1e-9);
    // The margin can round up past the sum: 0.9999999999 gives whole 1, and the remainder is then
    // 0 instead of slightly negative.
    fraction = whole > fraction ? 0.0 : fraction - whole;
    current = WithinYears(current.AddSeconds(static_cast<std::int64_t>(whole)));
}

LocalDateTime Calendar::Now() const {
    return fixed ? current : SystemNow();
}

LocalDateTime Calendar::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    // tm counts years from 1900 and months from 0.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second reads as the last ordinary second of its minute.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return WithinYears(t);
}

} // namespace platform
