/*
 * Checks how `Log` delivers a message: it is written to the echo file as "[level] text" and handed
 * to the subscribers in the order they joined. Most of the care goes into callbacks that change
 * the subscriber list or log again while a message is being delivered. The echo goes to a
 * temporary file that is rewound and read back, or is turned off with a null pointer.
 */
#include "platform/system/Log.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Log;
using platform::LogLevel;

TEST(LogTest, EchoesEachMessageWithItsLevelAndHandsItToSubscribers) {
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    Log log(echo);
    std::vector<std::string> seen;
    const Log::Token token = log.Subscribe([&](LogLevel level, const std::string& message) {
        seen.push_back(std::string(platform::LogLevelName(level)) + ":" + message);
    });
    // Zero is never a valid token here, so it can stand for "no subscription", as the tokens below
    // start out.
    EXPECT_NE(token, 0u);

    log.Info("started");
    log.Warning("slow frame");
    log.Error("settings.json: bad");
    log.Unsubscribe(token);
    log.Info("after");

    EXPECT_EQ(seen,
              (std::vector<std::string>{"info:started", "warning:slow frame", "error:settings.json: bad"}));
    std::rewind(echo);
    char buffer[256] = {};
    // One byte less than the buffer is read; the string is built from `n`, so the comparison
    // covers exactly what was echoed.
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, echo);
    std::fclose(echo);
    EXPECT_EQ(std::string(buffer, n),
              "[info] started\n[warning] slow frame\n[error] settings.json: bad\n[info] after\n");
}

TEST(LogTest, SubscribersMayUnsubscribeDuringACallback) {
    Log log(nullptr);
    std::vector<std::string> calls;
    Log::Token self = 0;
    Log::Token later = 0;
    // The lambda captures `self` by reference because the token is only assigned after Subscribe
    // returns; a copy would still be 0 when the callback runs.
    self = log.Subscribe([&](LogLevel, const std::string& m) {
        calls.push_back("self:" + m);
        log.Unsubscribe(self);
    });
    log.Subscribe([&](LogLevel, const std::string& m) {
        calls.push_back("remover:" + m);
        // Runs for both messages, so on "two" it removes a token that is already gone, which has
        // no effect.
        log.Unsubscribe(later);
    });
    later = log.Subscribe([&](LogLevel, const std::string& m) { calls.push_back("later:" + m); });
    EXPECT_EQ(log.SubscriberCount(), 3u);

    log.Info("one");
    log.Info("two");

    // `later` is removed before its turn on the first message and never called.
    EXPECT_EQ(calls, (std::vector<std::string>{"self:one", "remover:one", "remover:two"}));
    // Of three subscribers, one removed itself and one was removed by another, leaving the
    // remover.
    EXPECT_EQ(log.SubscriberCount(), 1u);
    log.Unsubscribe(self); // already removed: ignored
    log.Unsubscribe(12345);
    EXPECT_EQ(log.SubscriberCount(), 1u);
}

TEST(LogTest, SubscribingOrLoggingDuringACallbackIsSafe) {
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    Log log(echo);
    std::vector<std::string> calls;
    bool added = false;
    log.Subscribe([&](LogLevel, const std::string& m) {
        calls.push_back("first:" + m);
        // Handing this warning out again would call this same subscriber without end, so a nested
        // message reaches the echo only.
        log.Warning("from subscriber"); // echoed, not handed out again
        if (!added) {
            added = true;
            // A subscriber added during delivery does not get the message in progress: "new:one"
            // is absent below and "new:two" is there.
            log.Subscribe([&](LogLevel, const std::string& m2) { calls.push_back("new:" + m2); });
        }
    });

    log.Info("one");
    log.Info("two");

    EXPECT_EQ(calls, (std::vector<std::string>{"first:one", "first:two", "new:two"}));
    std::rewind(echo);
    char buffer[256] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, echo);
    std::fclose(echo);
    EXPECT_EQ(std::string(buffer, n),
              "[info] one\n[warning] from subscriber\n[info] two\n[warning] from subscriber\n");
}
