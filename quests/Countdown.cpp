/*
 * Formats a time left and works out the local moments it runs to. The Countdown routine joins the
 * two: on each pass it reads the calendar, asks `until` for the target, and hands the difference
 * in seconds to `format`. Both are plain function pointers, so a daily or a weekly countdown
 * differs only in the pair passed in.
 */
#include "quests/Countdown.h"

#include "platform/system/Calendar.h"
#include "platform/ui/Text.h"

namespace game {

std::string CountdownText(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    // Each unit is cut down by the next larger one: 90061 seconds give 1h 1m 1s here, and the day
    // goes in front below.
    std::string hms = std::to_string(seconds / 3600 % 24) + "h " + std::to_string(seconds / 60 % 60) + "m " +
                      std::to_string(seconds % 60) + "s";
    return seconds >= 86400 ? std::to_string(seconds / 86400) + "d " + hms : hms;
}

std::string WeekCountdownText(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h " +
           std::to_string(seconds / 60 % 60) + "m";
}

platform::LocalDateTime NextMidnight(const platform::LocalDateTime& now) {
    // The day is moved first and the time cleared after, so exactly midnight gives the midnight a
    // full day later, never `now` itself.
    platform::LocalDateTime next = now.AddDays(1);
    next.hour = next.minute = next.second = 0;
    return next;
}

platform::LocalDateTime NextMonday(const platform::LocalDateTime& now) {
    // Days are counted from Sunday as 0. Sunday gives 8 % 7 = 1 and Saturday 2; Monday gives 0,
    // which becomes 7 so that the target is always ahead.
    int days = (8 - now.DayOfWeek()) % 7;
    platform::LocalDateTime next = now.AddDays(days == 0 ? 7 : days);
    next.hour = next.minute = next.second = 0;
    return next;
}

platform::Routine Countdown(const platform::Calendar& calendar, platform::Ref<platform::Text> text,
                            platform::LocalDateTime (*until)(const platform::LocalDateTime&),
                            std::string (*format)(std::int64_t), float period) {
    // The target is worked out anew on each pass, so when the moment goes by the text starts on
    // the next one without a restart. The loop ends by itself once `text` is null.
    while (text) {
        platform::LocalDateTime now = calendar.Now();
        text->text = format(until(now).SecondsSinceEpoch() - now.SecondsSinceEpoch());
        co_await platform::WaitRealtime{period};
    }
}

} // namespace game
