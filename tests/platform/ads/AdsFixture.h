#pragma once
// Shared pieces of the ad service tests: an engine driven in frames of real time, counters of
// every notification, the warnings logged, and the overlay's parts found by name.

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdService.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/system/Log.h"
#include "platform/system/Network.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace test {

// How often each notification of one advertisement was raised.
struct Counts {
    int rewarded = 0, loaded = 0, failed = 0, closed = 0;
};

class AdsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f; // real seconds per frame of RunFor (exact in float)
    static constexpr float kTapFrame = 1.0f / 60;

    AdsTest() {
        warnings = engine.log().Subscribe([this](platform::LogLevel level, const std::string& message) {
            if (level == platform::LogLevel::Warning)
                logged.push_back(message);
        });
    }
    ~AdsTest() override { engine.log().Unsubscribe(warnings); }

    platform::AdService& ads() { return engine.ads(); }
    platform::RewardedVideo& video() { return engine.ads().rewardedVideo(); }

    // Counts the notifications of the rewarded video / of an interstitial into `counts`.
    void Watch(platform::RewardedVideo& v, Counts& counts) {
        v.onRewardEarned.Subscribe([&counts] { ++counts.rewarded; });
        v.onLoaded.Subscribe([&counts] { ++counts.loaded; });
        v.onLoadFailed.Subscribe([&counts] { ++counts.failed; });
        v.onClosed.Subscribe([&counts] { ++counts.closed; });
    }
    void Watch(platform::InterstitialAd& ad, Counts& counts) {
        ad.onLoaded.Subscribe([&counts] { ++counts.loaded; });
        ad.onLoadFailed.Subscribe([&counts] { ++counts.failed; });
        ad.onClosed.Subscribe([&counts] { ++counts.closed; });
    }

    // One frame of `seconds`; `inFrame` is true while it runs.
    void Frame(float seconds = kStep) {
        inFrame = true;
        engine.Frame(seconds);
        inFrame = false;
    }
    // Frames of kStep for `seconds`.
    void RunFor(float seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kStep)); n > 0; --n)
            Frame();
    }
    // A finger down and up at `p` (pixels) through the input queue, one frame each.
    void Tap(platform::Vec2 p) {
        engine.input().QueuePointer(platform::PointerAction::Down, p);
        Frame(kTapFrame);
        engine.input().QueuePointer(platform::PointerAction::Up, p);
        Frame(kTapFrame);
    }

    // The loaded rewarded video, with the default settings.
    void LoadVideo() {
        video().Load(settings.rewardedUnitId);
        RunFor(settings.standInLoadSeconds);
        ASSERT_TRUE(video().IsLoaded());
    }

    // A part of the overlay ("Close", "Countdown", ...), or null while it is not shown.
    platform::GameObject* Part(const std::string& name) {
        return engine.world().Find(std::string(platform::AdOverlay::kRootName) + "/" + name);
    }
    std::string Countdown() {
        platform::GameObject* g = Part("Countdown");
        return g ? g->GetComponent<platform::Text>()->text : "<hidden>";
    }
    void TapClose() {
        platform::GameObject* close = Part("Close");
        ASSERT_NE(close, nullptr) << "the close button is not shown";
        Tap(close->GetComponent<platform::UiRect>()->ScreenRect().center());
    }
    // True when some warning logged so far contains `text`.
    bool Logged(const std::string& text) const {
        for (const std::string& m : logged)
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }

    TestEngine engine;
    platform::PlatformSettings settings; // the defaults: 5 s videos, 1 s loads
    std::vector<std::string> logged;
    platform::Log::Token warnings = 0;
    bool inFrame = false;
};

} // namespace test
