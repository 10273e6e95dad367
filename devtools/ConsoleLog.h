#pragma once
// ConsoleLog: an on-screen log. Its object's direct children are the lines, each with a text
// label; while the object is active every message of the application's log is shown as the
// newest line, on top: the oldest line is reused and moved to the first place, so the lines
// form a ring. A line reads "message - - - stack trace"; the engine's log carries no stack
// traces, so its messages end in " - - - ". Every level of message is shown.

#include "platform/object/TypeBuilder.h"
#include "platform/system/Log.h"

#include <string>

namespace game {

class ConsoleLog : public platform::Component {
    PLATFORM_COMPONENT(ConsoleLog)
public:
    static void Describe(platform::TypeBuilder<ConsoleLog>& t) { t.PLATFORM_OPERATION(Clear); }

    // Shows a message as the newest line. `type` is not used.
    void LogMessage(const std::string& message, const std::string& stackTrace, platform::LogLevel type);
    // Empties every line.
    void Clear();

    void OnEnable() override;  // subscribes to the log
    void OnDisable() override; // unsubscribes
    void OnDestroy() override { OnDisable(); }

private:
    platform::Log::Token subscription_ = 0;
};

} // namespace game
