#pragma once
// AdEvent: a notification of the advertisement service without payload ("reward earned",
// "closed", ...). The game subscribes callbacks; the service raises it on the main thread
// during a frame, never from inside the call that caused it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class AdEvent {
public:
    // Identifies a subscription; never 0.
    using Token = std::uint64_t;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // Adds `callback` for the raises from now on; returns its token. A callback added while
    // the event is being raised is first called at the next raise. Capture Ref<T>, never raw
    // pointers to scene objects.
    Token Subscribe(std::function<void()> callback);
    // Removes a subscription; it is not called again, even during the raise in progress.
    // Unknown or already removed tokens are ignored.
    void Unsubscribe(Token token);
    // Number of current subscriptions.
    std::size_t subscriberCount() const;

    // Calls every subscriber in subscription order (used by the service implementations).
    // Subscribers may subscribe and unsubscribe while being called.
    void Raise();

private:
    struct Entry {
        Token token;
        std::function<void()> callback;
        bool removed;
    };
    std::vector<Entry> entries_;
    Token nextToken_ = 1;
    int raising_ = 0; // nesting depth of Raise; removed entries are erased once it is back to 0
};

} // namespace platform
