/*
 * Checks the queue of message bars. PlayAnimation puts a name into anims; the head stays there
 * while its bar shows, and the next bar follows when that animation has ended. The tests start
 * from a booted game with an empty queue, step it frame by frame and compare the queue, the
 * animator's state and the active objects, which must agree. Sound cues are counted on the
 * recording backend.
 */
#include "core/Bars.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"
#include "ui/MainMenu.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using game::Bars;

namespace {

class BarsTest : public GameTest {
protected:
    void SetUp() override {
        Boot();
        Seconds(4); // the first launch's "Received Bubbles" comes and goes
        // A bar left over from the boot would be taken for one of the test's own, so the queue
        // must be empty before a test begins.
        ASSERT_TRUE(bars().anims.empty());
    }

    Bars& bars() { return *scripts().bars; }
    // The cast is to a reference, so it throws if the engine runs on another backend instead of
    // giving a null pointer.
    RecordingAudioBackend& sounds() { return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()); }

    // The names of the bars on screen now.
    std::vector<std::string> Shown() {
        // Each bar is a direct child that bears the name given to PlayAnimation, so the result can
        // be compared with the requests as it is.
        std::vector<std::string> shown;
        Transform& root = bars().gameObject().transform();
        for (int i = 0; i < root.childCount(); ++i)
            if (root.GetChild(i)->gameObject().activeSelf())
                shown.push_back(root.GetChild(i)->gameObject().name());
        return shown;
    }
    // Runs frames until the queue is empty (at most `seconds`), and gives the bars shown in
    // turn, one entry each time the bar on screen changes.
    std::vector<std::string> Watch(float seconds) {
        std::vector<std::string> seen;
        std::string last;
        // At 60 frames to the second, Watch(5) runs at most 300 frames, so a bar that never ends
        // fails the test instead of hanging it. The screen is read before the step, so a bar
        // already up at the call is seen too.
        for (int i = 0; i < seconds * 60 && !bars().anims.empty(); ++i) {
            std::vector<std::string> shown = Shown();
            EXPECT_LE(shown.size(), 1u) << "two bars at once";
            std::string now = shown.empty() ? "" : shown.front();
            // A bar counts once however many frames it stays. A frame without a bar clears the
            // last name, so the same bar after a gap counts again, while two of the same name with
            // no gap between them count as one.
            if (now != last && !now.empty())
                seen.push_back(now);
            last = now;
            Frames(1);
        }
        return seen;
    }
};

// A bar at rest hides nothing the player may need: not the title nor the close button of an
// open panel, nor the settings button, on the phones' shapes.
TEST_F(BarsTest, ABarAtRestCoversNoTitleNoCloseButtonAndNoGear) {
    struct Screen {
        int width, height;
    };
    // The shapes are 9:16, 9:20 and 3:4, from a tall phone to a nearly square screen.
    const Screen screens[] = {{540, 960}, {720, 1600}, {768, 1024}};
    const std::vector<std::pair<const char*, std::function<void()>>> panels{
        {"start screen", [] {}},
        {"my adventure", [this] { scripts().mm->MyAdventure(0); }},
        {"dock", [this] { scripts().mm->Dock(0); }},
        {"shop", [this] { scripts().mm->Shop(0); }}};
    const char* needed[] = {
        "Canvas/MainButtons/SettingsButton",         "Canvas/Menus/MyAdventurePanel/Sheet/Title",
        "Canvas/Menus/MyAdventurePanel/Sheet/Close", "Canvas/Menus/ShopPanel/Sheet/Title",
        "Canvas/Menus/ShopPanel/Sheet/Close",        "Canvas/Menus/DockPanel/Card/Title",
        "Canvas/Menus/DockPanel/Card/Close"};
    for (const Screen& screen : screens)
        for (const auto& [name, open] : panels) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(screen.width) + " x " +
                         std::to_string(screen.height));
            // The size is set before the boot, so the game starts on that screen, and the wait is
            // the same as in SetUp.
            engine.input().SetScreenSize(screen.width, screen.height);
            Boot();
            Seconds(4);
            open();
            Seconds(1);
            bars().PlayAnimation("Free Coin");
            Seconds(1); // at rest
            GameObject* bar = engine.world().Find("Canvas/Bars/Free Coin");
            ASSERT_NE(bar, nullptr);
            const PixelRect shown = bar->GetComponent<UiRect>()->ScreenRect();
            // One list serves every screen: a path that Find does not give is passed over.
            for (const char* path : needed)
                if (GameObject* thing = engine.world().Find(path)) {
                    const PixelRect overlap = shown.Intersect(thing->GetComponent<UiRect>()->ScreenRect());
                    // The bar covers something when they share more than one pixel both ways: an
                    // overlap of 200 x 1 passes, one of 2 x 2 does not.
                    EXPECT_TRUE(overlap.size.x <= 1 || overlap.size.y <= 1) << "the bar covers " << path;
                }
        }
}

TEST_F(BarsTest, EveryMessageHasItsBarAndItsState) {
    std::vector<std::string> names = {
        "Received Bubbles", "Word",        "Mission Multiplier", "Mission Lucky Chest", "Free Coin",
        "Free Gold",        "Free Bubble", "Free Comet",         "Free Rocket",         "Save Problem"};
    for (int n = 1; n <= 4; ++n) {
        names.push_back("Daily " + std::to_string(n));
        names.push_back("Weekly " + std::to_string(n));
    }
    for (int n = 1; n <= 3; ++n)
        names.push_back("Task " + std::to_string(n));
    for (const std::string& name : names) {
        bars().PlayAnimation(name);
        // No frame has run since the request, so the bar must be up at once. Watch then plays it
        // to its end, which leaves the queue empty for the next name.
        EXPECT_EQ(Shown(), std::vector<std::string>{name}) << name;
        EXPECT_TRUE(bars().anim->IsInState(0, name)) << name;
        EXPECT_EQ(Watch(5), std::vector<std::string>{name}) << name;
        EXPECT_TRUE(Shown().empty()) << name << " stays after its end";
    }
}

TEST_F(BarsTest, ABarAskedForAtRestStartsInTheSameFrame) {
    // The backend counts from the start of its recording, so the tests compare the difference.
    int cues = sounds().Count("UI", "Bar");
    bars().PlayAnimation("Free Coin");
    EXPECT_TRUE(bars().anim->IsInState(0, "Free Coin"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Free Coin"});
    EXPECT_EQ(bars().anims, std::vector<std::string>{"Free Coin"}) << "the head stays while it shows";
    Frames(6);
    EXPECT_EQ(sounds().Count("UI", "Bar") - cues, 1) << "the cue as it comes into view";
}

TEST_F(BarsTest, ThreeLettersShowThreeWordBarsOneAfterAnother) {
    int cues = sounds().Count("UI", "Bar");
    bars().PlayAnimation("Word");
    Frames(5);
    bars().PlayAnimation("Word");
    Frames(5);
    bars().PlayAnimation("Word");
    // The first bar is still showing after ten frames, so it counts as well, and equal names are
    // not merged into one.
    EXPECT_EQ(bars().anims.size(), 3u);

    // Each bar retires when its own animation ends, so the queue shrinks a bar length apart.
    std::vector<int> ends;
    size_t waiting = bars().anims.size();
    for (int frame = 0; frame < 12 * 60 && !bars().anims.empty(); ++frame) {
        EXPECT_LE(Shown().size(), 1u);
        Frames(1);
        // At most one end is noted per frame, so three entries from a queue of three mean that the
        // bars left one at a time.
        if (bars().anims.size() < waiting)
            ends.push_back(frame);
        waiting = bars().anims.size();
    }
    ASSERT_EQ(ends.size(), 3u);
    // 150 frames are two and a half seconds. Bars that ran at the same time would end about five
    // frames apart, as they were asked for.
    EXPECT_GE(ends[1] - ends[0], 150) << "the second bar shows for its whole length";
    EXPECT_GE(ends[2] - ends[1], 150);
    EXPECT_TRUE(bars().anims.empty());
    EXPECT_EQ(sounds().Count("UI", "Bar") - cues, 3);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BarsTest, RequestsAreServedInOrderOfArrival) {
    bars().PlayAnimation("Word");
    bars().PlayAnimation("Daily 2");
    bars().PlayAnimation("Task 1");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Word"});
    EXPECT_EQ(Watch(12), (std::vector<std::string>{"Word", "Daily 2", "Task 1"}));
}

TEST_F(BarsTest, ANameWithoutABarDoesNotHoldUpTheQueue) {
    // With the queue at rest an unknown name is dropped at once and the animator stays idle.
    // Behind a real bar, as below, it is passed over and the request after it is still served.
    bars().PlayAnimation("Task 7");
    EXPECT_TRUE(bars().anims.empty());
    EXPECT_TRUE(bars().anim->IsInState(0, "Idle"));
    bars().PlayAnimation("Word");
    bars().PlayAnimation("No Such Bar");
    bars().PlayAnimation("Task 2");
    EXPECT_EQ(Watch(12), (std::vector<std::string>{"Word", "Task 2"}));
    EXPECT_TRUE(bars().anims.empty());
}

} // namespace
