/*
 * Prints each message to the stream, if there is one, then calls the subscribers in the order they
 * were added. The dispatching flag, set for the length of that loop, makes the other methods defer
 * their changes: Subscribe appends to a side list and Unsubscribe only flags entries. Once the
 * loop has ended, Write drops the flagged entries and merges the side list.
 */
#include "platform/system/Log.h"

#include <algorithm>

namespace platform {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (echo != nullptr) {
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(echo, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (dispatching) {
        return;
    }

    dispatching = true;
    const std::string text(message);
    // Indexing, not iterators: entries are only flagged during the loop, never moved or erased, so
    // the subscriber being called stays alive even if it unsubscribes itself.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].removed) {
            entries[i].subscriber(level, text);
        }
    }
    dispatching = false;

    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                  entries.end());
    // An entry subscribed and unsubscribed during the same message is flagged in this list, so it
    // is dropped without ever being called.
    for (Entry& entry : added) {
        if (!entry.removed) {
            entries.push_back(std::move(entry));
        }
    }
    added.clear();
}

Log::Token Log::Subscribe(Subscriber subscriber) {
    const Token token = nextToken++;
    (dispatching ? added : entries).push_back(Entry{token, std::move(subscriber), false});
    return token;
}

void Log::Unsubscribe(Token token) {
    for (std::vector<Entry>* list : {&entries, &added}) {
        for (Entry& entry : *list) {
            if (entry.token == token) {
                entry.removed = true;
            }
        }
    }
    // Erasing during a dispatch could move or destroy the subscriber now running, so Write does it
    // after its loop.
    if (!dispatching) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
            entries.end());
    }
}

std::size_t Log::SubscriberCount() const {
    std::size_t count = 0;
    for (const std::vector<Entry>* list : {&entries, &added}) {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Entry& e) { return !e.removed; }));
    }
    return count;
}

} // namespace platform
