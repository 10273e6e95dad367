#pragma once
// The advertisement service the game relies on: rewarded videos and interstitials.
//
// - Initialise once with the settings (the application identifier; the unit identifiers and,
//   for the local stand-in, its timings). Loads before that fail.
// - One shared rewarded video: load it for a unit identifier, check it is loaded, show it;
//   watching it to the end raises onRewardEarned once.
// - Interstitials: a new one per unit identifier and request, loaded, checked, shown.
// - A load ends later, loaded or failed; one load at a time per ad. Showing consumes the loaded
//   ad: it is no longer loaded and needs a new load before it can be shown again. A new load
//   may run while the ad is on screen.
// - Only one advertisement is on screen at a time. Showing one that is not loaded, or while
//   another is on screen, does nothing and is reported through the engine's log.
// - Every notification is raised on the main thread during a frame (step 5 of the frame),
//   never from inside Load or Show, so a callback may change scene objects and may itself
//   load or show.
// - The service, its rewarded video and every interstitial handle belong to one Engine; none
//   may be used after that engine is gone.

#include "platform/ads/AdEvent.h"
#include "platform/system/PlatformSettings.h"

#include <memory>
#include <string_view>

namespace platform {

// The shared rewarded video.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    // Starts loading a video for `unitId`; does nothing while one is loading or loaded.
    virtual void Load(std::string_view unitId) = 0;
    // True when a video is loaded and not shown yet.
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video (see the rules above).
    virtual void Show() = 0;

    AdEvent onRewardEarned; // the video was watched to the end
    AdEvent onLoaded;       // a load finished with a video ready
    AdEvent onLoadFailed;   // a load finished without a video (the reason is logged)
    AdEvent onClosed;       // the video left the screen, watched or not (after onRewardEarned)
};

// One interstitial advertisement, for the unit identifier it was created with. It lives as
// long as its handle and, while on screen, until it closes: dropping the handle of one being
// shown does not take it off the screen.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Starts loading; does nothing while loading or loaded.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advertisement (see the rules above).
    virtual void Show() = 0;

    AdEvent onLoaded;     // a load finished with an advertisement ready
    AdEvent onLoadFailed; // a load finished without one (the reason is logged)
    AdEvent onClosed;     // the advertisement left the screen
};

class AdService {
public:
    virtual ~AdService() = default;

    // Starts the service for `settings.adApplicationId`. A second call is ignored (logged).
    virtual void Initialize(const PlatformSettings& settings) = 0;
    virtual bool initialized() const = 0;

    // The one rewarded video of the service; it lives as long as the service.
    virtual RewardedVideo& rewardedVideo() = 0;
    // A new interstitial for `unitId`, not loaded yet.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;

    // True while an advertisement is on screen.
    virtual bool IsShowing() const = 0;

    // --- used by the frame ---------------------------------------------------------------
    // Advances loads and the advertisement on screen, and raises the frame's notifications
    // (frame step 5).
    virtual void Update() = 0;
};

} // namespace platform
