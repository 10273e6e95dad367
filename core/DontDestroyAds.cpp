// DontDestroy's advertisements: the service's set-up, the interstitial between menus and the
// rewarded videos (core/DontDestroy.h).

#include "ads/LoadingAd.h"
#include "ads/RewardDispatch.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/ads/AdService.h"
#include "platform/system/Log.h"
#include "platform/system/PlatformSettings.h"
#include "registry/Scripts.h"
#include "ui/Panels.h"

namespace game {

// Run this once only: every call adds another subscription, and one earned video would then grant
// its reward several times.
void DontDestroy::StartAds() {
    const platform::Services& found = services();
    platform::AdService& ads = found.Get<platform::AdService>();
    ads.Initialize(found.Get<platform::PlatformSettings>());
    rewardAd = &ads.rewardedVideo();
    // The service outlives every scene; the handle keeps the call safe after "DD" is gone.
    rewardAd->onRewardEarned.Subscribe([self = Ref<DontDestroy>(this)] {
        if (self)
            self->OnReward();
    });
    RequestInterstitial();
    RequestReward();
}

void DontDestroy::RequestInterstitial() {
    // The assignment gives up this object's share of the previous ad.
    interstitialAd = services().Get<platform::AdService>().CreateInterstitial(
        services().Get<platform::PlatformSettings>().interstitialUnitId);
    if (interstitialAd)
        interstitialAd->Load();
}

void DontDestroy::RequestReward() {
    if (rewardAd)
        rewardAd->Load(services().Get<platform::PlatformSettings>().rewardedUnitId);
}

void DontDestroy::ShowInterstitial() {
    AddCount(clickBack, 1);
    // The sixth occasion makes clickBack 6 and passes the first test. If tBack is only 20 by then,
    // nothing is reset, and the seventh occasion tries again.
    if (clickBack > 5 && tBack > 25) {
        if (interstitialAd && interstitialAd->IsLoaded())
            interstitialAd->Show();
        // Runs even when no ad was ready to show, so the next attempt needs six more occasions and
        // a new wait.
        RequestInterstitial();
        tBack = 0;
        clickBack = 0;
    }
}

void DontDestroy::PlayRewardFor(platform::Component& asker, std::string key) {
    // Target and key are stored before the video is asked for, because the grant may come much
    // later, through OnReward and Reward, which read them. A second request before then replaces
    // the first.
    obj = &asker;
    reward = std::move(key);
    PlayReward();
}

void DontDestroy::PlayReward() {
    if (DeveloperMode()) {
        Reward();
        return;
    }
    if (rewardAd && rewardAd->IsLoaded()) {
        rewardAd->Show();
        // The video may have finished loading while the wait panel was open, so the panel is
        // closed here too.
        s->loadingAd->Disable();
        RequestReward();
    } else if (!Showing(s->panels->loadingAdPanel)) {
        s->loadingAd->Enable();
    }
}

void DontDestroy::Reward() {
    // The target is read at the moment of the grant; a refused dispatch leaves only a warning in
    // the log.
    if (!DispatchReward(reward, obj.Get()))
        services().Get<platform::Log>().Warning("reward \"" + reward +
                                                "\" grants nothing: unknown key or wrong target");
}

void DontDestroy::OnReward() {
    Reward();
}

} // namespace game
