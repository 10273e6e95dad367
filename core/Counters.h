#pragma once
// Arithmetic on counters (currencies, stocks, counts, scores): results saturate within
// 0..kMaxCount instead of wrapping, so no sum can turn a total negative or past what the save
// file accepts.

#include "core/SaveData.h"

#include <algorithm>
#include <cstdint>

namespace game {

// `value` held within 0..kMaxCount.
constexpr std::int32_t SaturatedCount(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxCount));
}

// `a` + `b`, saturated.
constexpr std::int32_t SumCount(std::int64_t a, std::int64_t b) {
    return SaturatedCount(a + b);
}

// Adds `amount` (which may be negative) to `counter`, saturated.
constexpr void AddCount(std::int32_t& counter, std::int64_t amount) {
    counter = SumCount(counter, amount);
}

} // namespace game
