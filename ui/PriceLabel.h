#pragma once
// The price held by a price label's text: a decimal integer, optionally grouped in thousands by
// full stops or commas as the bills write them ("1500", "1.500", "60,000"). Anything else, an
// empty text or a price beyond the counters' range is no price.

#include <optional>
#include <string_view>

namespace platform {
class Text;
}

namespace game {

std::optional<int> ReadPrice(std::string_view text);
// The label's price; none for a missing label.
std::optional<int> ReadPrice(const platform::Text* label);

} // namespace game
