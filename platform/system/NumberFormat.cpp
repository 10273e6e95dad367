#include "platform/system/NumberFormat.h"

#include <cstdint>

namespace platform {

namespace {

// The decimal digits of |value|, at least `minDigits` of them; a 64-bit magnitude so that the
// smallest int has one too.
std::string Digits(int value, int minDigits) {
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return digits;
}

} // namespace

std::string NumberFormat::FormatGrouped(int value) {
    const std::string digits = Digits(value, 2);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += '.';
        }
        text += digits[i];
    }
    return text;
}

std::string NumberFormat::FormatPadded(int value, int digits) {
    const int width = digits < 0 ? 0 : (digits > 32 ? 32 : digits);
    std::string text = value < 0 ? "-" : "";
    return text.append(Digits(value, width));
}

} // namespace platform
