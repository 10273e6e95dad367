#pragma once

#include <string>

namespace platform {

// Number texts with a fixed pattern, the same whatever the device's locale.
class NumberFormat {
public:
    // Digits grouped in threes from the right with a full stop between groups, at least two digits,
    // a leading '-' when negative: 5 -> "05", 1500 -> "1.500", 1300000 -> "1.300.000".
    static std::string FormatGrouped(int value);

    // At least `digits` digits, zero-padded on the left, never cut; a leading '-' when negative:
    // (42, 6) -> "000042". `digits` is taken as at most 32.
    static std::string FormatPadded(int value, int digits);
};

} // namespace platform
