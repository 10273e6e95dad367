/*
 * Holds the subscribers in subscription order and, while a raise runs, only marks entries as
 * removed. They are erased when the outermost raise ends, which keeps the indexes of every running
 * Raise valid, also when a callback raises the same event again.
 */
#include "platform/ads/AdEvent.h"

#include <algorithm>

namespace platform {

AdEvent::Token AdEvent::Subscribe(std::function<void()> callback) {
    Token token = nextToken_++;
    entries_.push_back({token, std::move(callback), false});
    return token;
}

void AdEvent::Unsubscribe(Token token) {
    for (Entry& e : entries_)
        if (e.token == token)
            e.removed = true;
    if (raising_ == 0)
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

std::size_t AdEvent::subscriberCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void AdEvent::Raise() {
    ++raising_;
    // By index and by copy: a callback may subscribe (growing the list) or unsubscribe.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed)
            continue;
        std::function<void()> callback = entries_[i].callback;
        // An empty std::function may be subscribed, and calling it would throw.
        if (callback)
            callback();
    }
    if (--raising_ == 0)
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

} // namespace platform
