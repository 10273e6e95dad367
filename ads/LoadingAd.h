#pragma once
// LoadingAd: the wait panel for a rewarded video (Panels.loadingAdPanel). It opens when a
// video is asked for and none is loaded, and waits without a time limit until one shows or
// the player closes it (its close button or the back key).
//
// - While the network is reachable it shows the loading view (`loading`, dots advancing every
//   0.5 s through "", ".", ". .", ... ". . . . .", back to "") and asks again every 0.25 s
//   (DontDestroy.PlayReward shows the video as soon as one is loaded, closing the panel).
// - Without a network it shows the no-connection view (`check`) until the network returns;
//   then it goes back to loading and requests a new video.
// - While it is open over the continue offer, the offer's countdown stands still.
// Both loops run in real time, so they go on at time scale 0.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

#include <string>

namespace platform {
class Text;
} // namespace platform

namespace game {

class Scripts;

class LoadingAd : public platform::Component {
    PLATFORM_COMPONENT(LoadingAd)
public:
    static constexpr float kWaitPeriod = 0.25f; // real seconds between two looks
    static constexpr float kDotsPeriod = 0.5f;  // real seconds between two dot steps

    Ref<Scripts> s;
    Ref<platform::GameObject> check;   // the no-connection view
    Ref<platform::GameObject> loading; // the loading view
    Ref<platform::Text> dotText;       // the loading view's dots
    bool online = false;               // the network was reachable at the last look
    unsigned long pw = 0;              // the running wait loop, 0 when none
    unsigned long d = 0;               // the running dots loop, 0 when none

    static void Describe(platform::TypeBuilder<LoadingAd>& t);

    // Opens the panel, stops the continue countdown if the offer is open, shows the view that
    // fits the network and starts the wait loop.
    void Enable();
    // Closes the panel, lets the continue countdown run again if the offer is open, and stops
    // both loops.
    void Disable();

    // The dot text that follows `dots` in the cycle; any other text stays as it is.
    static std::string NextDots(const std::string& dots);

private:
    void SwitchToLoading();
    void SwitchToNoConnection();
    void StopDots();
    bool Reachable();
    platform::Routine WaitLoop();
    platform::Routine DotsLoop();
};

} // namespace game
