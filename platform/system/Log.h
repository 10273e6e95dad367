#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How serious a log message is.
enum class LogLevel { Info, Warning, Error };

// The name of a level as written in the log: "info", "warning", "error".
const char* LogLevelName(LogLevel level);

// Log messages: each is written to a stream (standard error unless told otherwise) and handed to
// every subscriber, such as an on-screen console. Subscribers may subscribe or unsubscribe (any
// subscriber, themselves included) while being called. A message logged from inside a subscriber is
// written to the stream but not handed to subscribers, so a subscriber that logs cannot loop.
class Log {
public:
    // Identifies a subscription; never 0.
    using Token = std::uint64_t;

    // Called with each message's level and text.
    using Subscriber = std::function<void(LogLevel level, const std::string& message)>;

    // Writes messages to `echo` as "[level] message" lines; nullptr writes nowhere.
    explicit Log(std::FILE* echo = stderr) : echo(echo) {}

    // Logs `message` at `level`.
    void Write(LogLevel level, std::string_view message);

    // Logs at the info, warning and error levels.
    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Adds a subscriber for the messages logged from now on; returns its token. A subscriber added
    // while a message is being handed out gets the next message first.
    Token Subscribe(Subscriber subscriber);

    // Removes the subscription `token`; it is not called again, even for the message being handed
    // out. Unknown or already removed tokens are ignored.
    void Unsubscribe(Token token);

    // Number of current subscriptions.
    std::size_t SubscriberCount() const;

private:
    struct Entry {
        Token token;
        Subscriber subscriber;
        bool removed;
    };

    std::FILE* echo;
    std::vector<Entry> entries;
    std::vector<Entry> added; // subscriptions made while handing out, joined afterwards
    Token nextToken = 1;
    bool dispatching = false;
};

} // namespace platform
