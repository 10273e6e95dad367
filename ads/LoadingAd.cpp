/*
 * Keeps a wait panel in step with the network while a rewarded video is awaited. Enable sets the
 * first view and starts WaitLoop, which polls and moves between the two views through
 * SwitchToLoading and SwitchToNoConnection; the online flag records which view is up. DotsLoop
 * runs beside it during the loading view, and Disable ends both loops.
 */
#include "ads/LoadingAd.h"

#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/system/Network.h"
#include "platform/ui/Text.h"
#include "registry/Scripts.h"
#include "run/SaveMe.h"
#include "ui/Panels.h"

#include <array>

namespace game {

void LoadingAd::Describe(platform::TypeBuilder<LoadingAd>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(check)
        .PLATFORM_FIELD(loading)
        .PLATFORM_FIELD(dotText)
        .PLATFORM_FIELD(online)
        .PLATFORM_OPERATION(Enable)
        .PLATFORM_OPERATION(Disable);
}

PLATFORM_REGISTER(LoadingAd)

std::string LoadingAd::NextDots(const std::string& dots) {
    // The last entry wraps to the first: for five dots i is 5, and (5 + 1) % 6 gives 0, the empty
    // text.
    static const std::array<const char*, 6> kCycle{"", ".", ". .", ". . .", ". . . .", ". . . . ."};
    for (size_t i = 0; i < kCycle.size(); ++i)
        if (dots == kCycle[i])
            return kCycle[(i + 1) % kCycle.size()];
    return dots;
}

bool LoadingAd::Reachable() {
    return services().Get<platform::Network>().Reachable();
}

void LoadingAd::Enable() {
    Show(s->panels->loadingAdPanel, true);
    if (Showing(s->panels->saveMePanel))
        s->saveMe->PauseSaveMeCountdown(0);
    if (Reachable())
        SwitchToLoading();
    else
        SwitchToNoConnection();
    // A second Enable without a Disable in between replaces the old wait loop, so that two do not
    // poll side by side.
    if (pw)
        StopRoutine(pw);
    pw = StartRoutine(WaitLoop());
}

void LoadingAd::Disable() {
    Show(s->panels->loadingAdPanel, false);
    if (Showing(s->panels->saveMePanel))
        s->saveMe->PauseSaveMeCountdown(1);
    if (pw)
        StopRoutine(pw);
    pw = 0;
    StopDots();
}

void LoadingAd::SwitchToLoading() {
    Show(loading, true);
    Show(check, false);
    StopDots(); // one dots loop at a time
    d = StartRoutine(DotsLoop());
    s->dd->RequestReward();
    online = true;
}

void LoadingAd::SwitchToNoConnection() {
    Show(check, true);
    Show(loading, false);
    StopDots();
    online = false;
}

void LoadingAd::StopDots() {
    if (d)
        StopRoutine(d);
    d = 0;
}

platform::Routine LoadingAd::WaitLoop() {
    for (;;) {
        // The flag makes the views switch on a change and not at each look. Without it
        // SwitchToLoading would request another video and restart the dots every 0.25 s.
        if (online) {
            if (Reachable())
                s->dd->PlayReward();
            else
                SwitchToNoConnection();
        } else if (Reachable()) {
            SwitchToLoading();
        }
        co_await platform::WaitRealtime{kWaitPeriod};
    }
}

platform::Routine LoadingAd::DotsLoop() {
    for (;;) {
        if (dotText)
            dotText->text = NextDots(dotText->text);
        co_await platform::WaitRealtime{kDotsPeriod};
    }
}

} // namespace game
