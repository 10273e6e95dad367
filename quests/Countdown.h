#pragma once
// Countdowns shown on the quest pages and the pause panel: the time left until a moment of the
// local calendar, rewritten every few real seconds (so they run on while the game is paused).

#include "platform/object/Ref.h"
#include "platform/object/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Calendar;
class Text;
struct LocalDateTime;
} // namespace platform

namespace game {

// "5h 3m 9s": hours, minutes and seconds without leading zeros, led by the days ("6d 5h 3m 9s")
// from a whole day on; 0 or less reads "0h 0m 0s".
std::string CountdownText(std::int64_t seconds);

// "3d 7h 15m": days, hours and minutes without leading zeros (seconds dropped); 0 or less reads
// "0d 0h 0m".
std::string WeekCountdownText(std::int64_t seconds);

// The next local midnight after `now`.
platform::LocalDateTime NextMidnight(const platform::LocalDateTime& now);
// The next Monday's midnight after `now`.
platform::LocalDateTime NextMonday(const platform::LocalDateTime& now);

// Writes the time left until `until(now)`, in the form of `format`, into `text` at once and then
// every `period` real seconds, until stopped by its owner. `calendar` must outlive the routine.
platform::Routine Countdown(const platform::Calendar& calendar, platform::Ref<platform::Text> text,
                            platform::LocalDateTime (*until)(const platform::LocalDateTime&),
                            std::string (*format)(std::int64_t), float period);

} // namespace game
