#include "ui/PriceLabel.h"

#include "core/SaveData.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace game {

std::optional<int> ReadPrice(std::string_view text) {
    std::int64_t value = 0;
    int digits = 0;       // digits since the last separator (or the start)
    bool grouped = false; // a separator has been seen
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            ++digits;
            if (value > kMaxCount)
                return std::nullopt;
        } else if (c == '.' || c == ',') {
            // A group separator follows one to three leading digits, then exactly three.
            if (digits == 0 || (grouped ? digits != 3 : digits > 3))
                return std::nullopt;
            grouped = true;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (grouped && digits != 3))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> ReadPrice(const platform::Text* label) {
    if (!label)
        return std::nullopt;
    return ReadPrice(label->text);
}

} // namespace game
