#pragma once
// AdOverlay: the local stand-in's advertisement on screen, built in code from UI components. It
// looks like the video break of a finished game and says plainly that it is a stand-in.
//
// A persistent root object "Advertisement" with its own Canvas at kSortingOrder, above the
// game's UI. Its children:
//   "Background"  an opaque Image over the whole screen; it takes every pointer hit, so
//                 nothing of the game below can be pressed while the overlay is open
//   "Card"        the full-screen card: an "Ad" badge, a 16:9 video frame with a play mark,
//                 the progress bar ("Progress/Fill", filled as the video plays), the title
//                 "Video break", what closing means for a rewarded video, and the notice that
//                 this is a stand-in and no real advertisement is shown
//   "Timer"       Text "Reward in" (rewarded) or "Ends in" (interstitial), empty once over
//   "Countdown"   Text: the seconds left, whole seconds rounded up; empty once over
//   "Close"       an Image with a Button and a child Text "Close"; a click calls the
//                 callback given at construction
// The tree is built at the first Open, hidden (inactive) while closed and reused; it is built
// again if something destroyed its root.

#include "platform/object/Ref.h"

#include <functional>

namespace platform {

class GameObject;
class Text;
class UiRect;
class World;

class AdOverlay {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kRootName = "Advertisement";

    explicit AdOverlay(std::function<void()> onCloseClicked) : onCloseClicked_(std::move(onCloseClicked)) {}
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Shows the overlay in `world` for a rewarded video or an interstitial, with `seconds` on
    // the countdown and the progress bar empty; the close button is shown when `closable`.
    void Open(World& world, int seconds, bool rewarded, bool closable);
    // Writes `seconds` on the countdown (nothing when negative: the countdown is over).
    void SetCountdown(int seconds);
    // Fills the progress bar to `fraction` (0..1) of the video.
    void SetProgress(float fraction);
    // Shows or hides the close button.
    void SetClosable(bool closable);
    // Hides the overlay.
    void Close();
    // True while the overlay exists and is shown.
    bool isOpen() const;

private:
    void Build(World& world);

    std::function<void()> onCloseClicked_;
    Ref<GameObject> root_;
    Ref<Text> timer_;
    Ref<Text> countdown_;
    Ref<Text> message_;
    Ref<UiRect> progress_;
    Ref<GameObject> close_;
    bool rewarded_ = true;
    int shownSeconds_ = 0; // what the countdown says, so the text changes only when it must
};

} // namespace platform
