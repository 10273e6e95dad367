/*
 * Plays the part of an advertisement service with timers and an overlay. Load only records an end
 * time and a possible failure; Show uses up a finished load, fills `showing_` and opens the
 * overlay. Update, run once per frame, then ends the loads that are due and moves the
 * advertisement on screen along, finishing it in EndShow. Notifications are raised only beneath
 * Update, so a caller of Load or Show is never called back from within that call. All times are
 * real seconds from Now().
 */
#include "platform/ads/LocalAdService.h"

#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/system/Log.h"
#include "platform/system/Network.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A length from the settings in seconds: 0 to 3600, 0 for anything unusable.
double Seconds(float value) {
    // Finiteness is tested before the limit, so an infinite length gives 0 and not 3600, while
    // 5000 gives 3600.
    return std::isfinite(value) && value > 0 ? std::min(value, 3600.0f) : 0.0;
}

// Seconds left as the countdown shows them: whole seconds, rounded up.
int WholeSeconds(double left) {
    // The slop keeps a float error from showing a second too many: 3.00005 left gives 3, not 4,
    // and 2.5 gives 3 as well.
    return static_cast<int>(std::ceil(left - AdLoad::kTimeSlop));
}

const char* Name(bool rewarded) {
    return rewarded ? "rewarded video" : "interstitial";
}

} // namespace

// Holds only the load state; the rules for loading and showing are in the service, shared with the
// interstitials. It passes no owner to Show, because the service itself keeps it alive.
class LocalAdService::LocalRewardedVideo final : public RewardedVideo {
public:
    explicit LocalRewardedVideo(LocalAdService& service) : service_(service) {}
    void Load(std::string_view unitId) override {
        service_.BeginLoad(load, unitId, service_.settings_.rewardedUnitId);
    }
    bool IsLoaded() const override { return load.loaded(); }
    void Show() override { service_.Show(load, Kind::Rewarded, nullptr); }

    AdLoad load;

private:
    LocalAdService& service_;
};

// Show hands the service a shared pointer to this object, so it has to be owned by a shared_ptr
// already, as CreateInterstitial arranges.
class LocalAdService::LocalInterstitialAd final : public InterstitialAd,
                                                  public std::enable_shared_from_this<LocalInterstitialAd> {
public:
    LocalInterstitialAd(LocalAdService& service, std::string_view unitId)
        : service_(service), unitId_(unitId) {}
    void Load() override { service_.BeginLoad(load, unitId_, service_.settings_.interstitialUnitId); }
    bool IsLoaded() const override { return load.loaded(); }
    void Show() override { service_.Show(load, Kind::Interstitial, shared_from_this()); }

    AdLoad load;

private:
    LocalAdService& service_;
    std::string unitId_;
};

// The click handler only sets a flag, and only while something is on screen; AdvanceShow acts on
// it later. It captures `this`, which stays valid because the service can be neither copied nor
// moved.
LocalAdService::LocalAdService(Services& services)
    : services_(services), rewarded_(std::make_unique<LocalRewardedVideo>(*this)), overlay_([this] {
          if (IsShowing())
              showing_.closeClicked = true;
      }) {}

// Defined here, where LocalRewardedVideo is a complete type, as the unique_ptr needs to delete it.
LocalAdService::~LocalAdService() = default;

void LocalAdService::Initialize(const PlatformSettings& settings) {
    if (initialized_) {
        services_.Get<Log>().Warning("ad service: already initialised; the new settings are ignored");
        return;
    }
    // Leaves `initialized_` false, so a later call with an identifier can still succeed.
    if (settings.adApplicationId.empty()) {
        services_.Get<Log>().Error("ad service: no application identifier; not initialised");
        return;
    }
    settings_ = settings;
    initialized_ = true;
}

RewardedVideo& LocalAdService::rewardedVideo() {
    return *rewarded_;
}

std::shared_ptr<InterstitialAd> LocalAdService::CreateInterstitial(std::string_view unitId) {
    auto ad = std::make_shared<LocalInterstitialAd>(*this, unitId);
    // Kept as a weak pointer: the caller owns the handle, and dropping it ends the advertisement's
    // loads as well.
    interstitials_.push_back(ad);
    return ad;
}

double LocalAdService::Now() const {
    return services_.Get<Time>().realtimeSinceStartup();
}

void LocalAdService::BeginLoad(AdLoad& load, std::string_view unitId, const std::string& expectedUnitId) {
    // The first reason that applies is kept. A load already known to fail still goes through Begin
    // with the usual duration, so the failure is reported from Update like any other.
    std::string failure;
    if (!initialized_)
        failure = "the service is not initialised";
    else if (unitId != expectedUnitId)
        failure = "unknown unit identifier \"" + std::string(unitId) + "\"";
    else if (settings_.standInLoadsFail)
        failure = "loads are set to fail";
    else if (!services_.Get<Network>().Reachable())
        failure = "the network is unreachable";
    load.Begin(Now() + Seconds(settings_.standInLoadSeconds), std::move(failure));
}

void LocalAdService::AdvanceLoad(AdLoad& load, AdEvent& onLoaded, AdEvent& onLoadFailed, const char* what,
                                 double now) {
    switch (load.Advance(now, services_.Get<Network>().Reachable())) {
    case AdLoad::Outcome::Loaded:
        onLoaded.Raise();
        break;
    case AdLoad::Outcome::Failed:
        services_.Get<Log>().Warning(std::string(what) + " load failed: " + load.failure());
        onLoadFailed.Raise();
        break;
    case AdLoad::Outcome::None:
        break;
    }
}

void LocalAdService::Show(AdLoad& load, Kind kind, std::shared_ptr<LocalInterstitialAd> interstitial) {
    const char* what = Name(kind == Kind::Rewarded);
    // Both refusals come before Consume, so an advertisement turned away because another is on
    // screen stays loaded.
    if (!load.loaded()) {
        services_.Get<Log>().Warning(std::string(what) + " not shown: none is loaded");
        return;
    }
    if (IsShowing()) {
        services_.Get<Log>().Warning(std::string(what) + " not shown: another advertisement is on screen");
        return;
    }
    load.Consume();
    const double length = Seconds(settings_.standInVideoSeconds);
    // With a length of 5 the end lies 5 seconds from now and the countdown opens at 5. Holding the
    // interstitial here keeps it alive if the caller drops its handle.
    showing_ = {kind, Now() + length, length, false, std::move(interstitial)};
    const bool rewarded = kind == Kind::Rewarded;
    // The last argument is the close button: there from the start for a rewarded video, hidden at
    // first for an interstitial.
    overlay_.Open(services_.Get<World>(), WholeSeconds(length), rewarded, rewarded);
}

void LocalAdService::Update() {
    // Read once, so that all loads and the countdown are judged at the same instant.
    const double now = Now();
    AdvanceLoad(rewarded_->load, rewarded_->onLoaded, rewarded_->onLoadFailed, Name(true), now);
    std::erase_if(interstitials_, [](const auto& ad) { return ad.expired(); });
    // By index, holding each: a notification may create interstitials or drop handles.
    for (size_t i = 0; i < interstitials_.size(); ++i)
        if (std::shared_ptr<LocalInterstitialAd> ad = interstitials_[i].lock())
            AdvanceLoad(ad->load, ad->onLoaded, ad->onLoadFailed, Name(false), now);
    // Runs after the loads, so an advertisement shown from an onLoaded callback is already handled
    // in this same frame.
    AdvanceShow(now);
}

void LocalAdService::AdvanceShow(double now) {
    if (!IsShowing())
        return;
    // Tested before the time, so an overlay that someone else removed earns no reward even if the
    // countdown has ended too.
    if (!overlay_.isOpen()) {
        EndShow(false);
        return;
    }
    const double left = showing_.end - now;
    const bool over = left <= AdLoad::kTimeSlop;
    if (showing_.kind == Kind::Rewarded && (over || showing_.closeClicked)) {
        // Passes `over`, not the click: when both fall on the same frame, the video counts as
        // watched.
        EndShow(over);
        return;
    }
    if (showing_.kind == Kind::Interstitial) {
        // Once the countdown is over the back key closes it, as the close button does.
        const bool back = over && services_.Get<Input>().GetKeyDown(Key::Escape);
        // The click needs no check of `over`, because the button stays hidden until SetClosable
        // shows it.
        if (showing_.closeClicked || back) {
            EndShow(false);
            return;
        }
        overlay_.SetClosable(over);
    }
    overlay_.SetCountdown(over ? -1 : WholeSeconds(left));
    // With a length of 10 and 4 seconds left the bar stands at 0.6. A length of 0 shows a full bar
    // instead of dividing by zero.
    overlay_.SetProgress(over || showing_.length <= 0 ? 1.0f
                                                      : static_cast<float>(1 - left / showing_.length));
}

void LocalAdService::EndShow(bool watched) {
    // Cleared before notifying: a callback may show the next advertisement.
    Showing ended = std::move(showing_);
    // Moving from the struct leaves its kind as it was, so without this reset IsShowing would stay
    // true and a callback could not show the next advertisement.
    showing_ = {};
    overlay_.Close();
    if (ended.kind == Kind::Rewarded) {
        if (watched)
            rewarded_->onRewardEarned.Raise();
        rewarded_->onClosed.Raise();
    } else if (ended.interstitial) {
        // `ended` still holds the interstitial, so it outlives its own notification even if a
        // callback drops the last handle.
        ended.interstitial->onClosed.Raise();
    }
}

} // namespace platform
