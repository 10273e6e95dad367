/*
 * Runs tables of integers through the two formatters, one grouping digits in threes with full
 * stops and one padding with zeros, and compares the exact text.
 */
#include "platform/system/NumberFormat.h"

#include <climits>
#include <gtest/gtest.h>

using platform::NumberFormat;

TEST(NumberFormatTest, GroupsDigitsWithFullStopsAndAtLeastTwoDigits) {
    struct Case {
        int value;
        const char* text;
    };
    // The sign is not counted as a digit, so -5 becomes "-05". INT_MIN is included because its
    // magnitude does not fit in an int, so simply negating it would overflow.
    const Case cases[] = {
        {0, "00"},
        {5, "05"},
        {42, "42"},
        {999, "999"},
        {1000, "1.000"},
        {1500, "1.500"},
        {2500, "2.500"},
        {60000, "60.000"},
        {999999, "999.999"},
        {1300000, "1.300.000"},
        {-5, "-05"},
        {-1500, "-1.500"},
        {INT_MAX, "2.147.483.647"},
        {INT_MIN, "-2.147.483.648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::FormatGrouped(c.value), c.text) << c.value;
    }
}

TEST(NumberFormatTest, PadsWithZerosWithoutCuttingWiderNumbers) {
    struct Case {
        int value;
        int digits;
        const char* text;
    };
    // The width is a minimum: 1234567 keeps its seven digits at width 6, and a zero or negative
    // width adds nothing.
    const Case cases[] = {
        {0, 6, "000000"},    {42, 6, "000042"}, {123456, 6, "123456"}, {1234567, 6, "1234567"},
        {-42, 6, "-000042"}, {7, 0, "7"},       {7, -3, "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::FormatPadded(c.value, c.digits), c.text) << c.value << " " << c.digits;
    }
    // An enormous width is capped, giving 32 characters instead of a two-gigabyte string.
    EXPECT_EQ(NumberFormat::FormatPadded(1, INT_MAX).size(), 32u);
}
