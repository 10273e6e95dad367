/*
 * Checks that a callback may remove and add subscribers while the event is being raised: a removed
 * one is skipped at once, an added one waits for the next raise, and removing an unknown or
 * already removed token changes nothing.
 */
#include "platform/ads/AdEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AdEvent;

namespace {

TEST(AdEventTest, SubscribersMayComeAndGoWhileItIsRaised) {
    AdEvent event;
    std::vector<std::string> calls;
    // Declared before the callbacks, which capture them by reference; 0 marks late as not yet
    // subscribed, so it is added only once.
    AdEvent::Token second = 0, late = 0;
    const AdEvent::Token first = event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second); // not called in this raise any more
        if (late == 0)
            late = event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    EXPECT_NE(first, 0u);

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "a subscriber added during the raise waits";
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
    EXPECT_EQ(event.subscriberCount(), 2u);

    event.Unsubscribe(first);
    event.Unsubscribe(first); // twice is harmless
    event.Unsubscribe(12345);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    EXPECT_EQ(event.subscriberCount(), 1u);
}

} // namespace
