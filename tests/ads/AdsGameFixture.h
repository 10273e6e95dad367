#pragma once
// The main scene with the stand-in advertisement service: the wait panel, the gifts placed in
// the scene and taps on their buttons.

#include "ads/Free.h"
#include "ads/LoadingAd.h"
#include "core/NullSafe.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdService.h"
#include "platform/input/Input.h"
#include "platform/system/Network.h"
#include "platform/system/PlatformSettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"

#include <string>

class AdsGameTest : public GameTest {
protected:
    game::LoadingAd& loadingAd() { return *scripts().loadingAd; }
    game::Panels& panels() { return *scripts().panels; }
    platform::RewardedVideo& video() { return engine.ads().rewardedVideo(); }
    bool WaitPanelOpen() { return game::Showing(panels().loadingAdPanel); }
    bool AdOnScreen() { return engine.ads().IsShowing(); }

    // The scene object at `path` under the canvas, shown or not (it must exist).
    platform::GameObject& Object(const std::string& path) {
        platform::Transform* t = Root("Canvas")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // The gift of the shop's gifts page named `row` ("Coins", "Gold", "Coins500", "Bubbles",
    // "Comet", "Rocket").
    game::Free& ShopGift(const std::string& row) {
        return *Object("Menus/ShopPanel/Gifts/" + row).GetComponent<game::Free>();
    }
    // Asks for the shop's two-gold gift, as its button does (without the click).
    void AskForGold() { dd().PlayRewardFor(ShopGift("Gold"), "freeGold"); }
    // A finger down and up on the middle of `g`, one frame each.
    void Tap(platform::GameObject& g) {
        platform::Vec2 at = g.GetComponent<platform::UiRect>()->ScreenRect().center();
        engine.input().QueuePointer(platform::PointerAction::Down, at);
        Frames(1);
        engine.input().QueuePointer(platform::PointerAction::Up, at);
        Frames(1);
    }
    // The stand-in's close button, while an advertisement is on screen.
    void CloseAd() {
        platform::GameObject* close =
            engine.world().Find(std::string(platform::AdOverlay::kRootName) + "/Close");
        ASSERT_TRUE(close && close->activeInHierarchy()) << "no close button on screen";
        Tap(*close);
    }
    void Back() {
        engine.input().QueueKeyDown(platform::Key::Escape);
        Frames(1);
    }
};
