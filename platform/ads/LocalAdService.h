#pragma once
// LocalAdService: the stand-in advertisement service. No network traffic and no real ads: an
// advertisement is a full-screen overlay (AdOverlay.h) that counts down.
//
// - Loads last settings.standInLoadSeconds of real time. A load fails when the service is not
//   initialised, the unit identifier is not the one of the settings (rewardedUnitId,
//   interstitialUnitId), standInLoadsFail is set, or the network (Network) is
//   unreachable when the load starts or when it ends. A failure is logged as a warning and
//   raises onLoadFailed when the load time is over.
// - An advertisement on screen lasts settings.standInVideoSeconds of real time, so it counts
//   down at time scale 0 too.
// - Rewarded video: the close button is there from the start; closing before the end grants
//   nothing. When the countdown ends the overlay closes by itself, then onRewardEarned is
//   raised once, then onClosed. A close clicked on the frame the countdown ends counts as
//   watched.
// - Interstitial: no reward. Its close button appears once the countdown is over; the overlay
//   stays until it is clicked (or the back key goes down), then onClosed.
// - An overlay destroyed or hidden by anyone else counts as closed early.
// - A click on the close button arrives at frame step 1 and is acted on in Update (step 5),
//   where every notification is raised.

#include "platform/ads/AdLoad.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdService.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Services;

class LocalAdService final : public AdService {
public:
    explicit LocalAdService(Services& services);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    void Initialize(const PlatformSettings& settings) override;
    bool initialized() const override { return initialized_; }
    RewardedVideo& rewardedVideo() override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    bool IsShowing() const override { return showing_.kind != Kind::None; }
    void Update() override;

private:
    class LocalRewardedVideo;
    class LocalInterstitialAd;
    enum class Kind { None, Rewarded, Interstitial };
    struct Showing {
        Kind kind = Kind::None;
        double end = 0;    // real time at which the countdown reaches zero, seconds
        double length = 0; // of the countdown, seconds
        bool closeClicked = false;
        std::shared_ptr<LocalInterstitialAd> interstitial; // alive until it closes
    };

    double Now() const; // real seconds since start
    // Starts `load` for `unitId`; `expectedUnitId` is the settings' identifier for its kind.
    void BeginLoad(AdLoad& load, std::string_view unitId, const std::string& expectedUnitId);
    // Ends `load` if it is due, raising the matching notification.
    void AdvanceLoad(AdLoad& load, AdEvent& onLoaded, AdEvent& onLoadFailed, const char* what, double now);
    // Puts a loaded advertisement on screen, or logs why not.
    void Show(AdLoad& load, Kind kind, std::shared_ptr<LocalInterstitialAd> interstitial);
    void AdvanceShow(double now);
    void EndShow(bool watched);

    Services& services_;
    PlatformSettings settings_;
    bool initialized_ = false;
    std::unique_ptr<LocalRewardedVideo> rewarded_;
    std::vector<std::weak_ptr<LocalInterstitialAd>> interstitials_; // every one created and alive
    Showing showing_;
    AdOverlay overlay_;
};

} // namespace platform
