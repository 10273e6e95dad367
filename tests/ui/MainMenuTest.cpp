// The main menu's panels, tabs, exclamation marks and the dock's animation.
#include "ui/MainMenu.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Routines.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "quests/Daily.h"
#include "quests/Weekly.h"
#include "ui/Panels.h"
#include "ui/Pause.h"
#include "ui/Players.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using game::MainMenu;

namespace {

// Drives the menu mostly by calling its operations with a button number. 0 opens a panel, 4 closes
// the adventure and shop panels, 1 closes the dock, and the numbers between pick a tab.
class MainMenuTest : public GameTest {
protected:
    void SetUp() override { Boot(); }

    MainMenu& mm() { return *scripts().mm; }
    game::Panels& panels() { return *scripts().panels; }
    // Pages and tab buttons are found by child index from 0, while the operations count tabs from
    // 1, so page k belongs to tab k + 1. Reordering the children in the scene would break these
    // helpers.
    GameObject& Page(const Ref<GameObject>& panel, int k) {
        return panel->transform().GetChild(k)->gameObject();
    }
    Button& Tab(const Ref<GameObject>& buttons, int k) {
        return *buttons->transform().GetChild(k)->gameObject().GetComponent<Button>();
    }
    // A handle of 0 means that no routine was started, so it is not looked up.
    bool Running(unsigned long routine) { return routine && engine.routines().IsRunning(routine); }
};

TEST_F(MainMenuTest, ATabShowsItsPageAloneAndDisablesOnlyItsOwnButton) {
    mm().MyAdventure(0);
    // The sequence visits each tab and moves both up and down, so a page left on by the tab before
    // would show.
    for (int n : {2, 3, 1, 3}) {
        mm().MyAdventure(n);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Page(panels().myAdventurePanel, k).activeSelf(), k + 1 == n)
                << "tab " << n << " page " << k;
            EXPECT_EQ(Tab(mm().myAdventureButtons, k).interactable, k + 1 != n)
                << "tab " << n << " button " << k;
        }
        // Child 3 comes after the three pages and must not be switched along with them.
        EXPECT_TRUE(panels().myAdventurePanel->transform().GetChild(3)->gameObject().activeSelf())
            << "the title and the tab row stay";
    }
    mm().Shop(0);
    mm().Shop(2);
    EXPECT_FALSE(Page(panels().shopPanel, 0).activeSelf());
    EXPECT_TRUE(Page(panels().shopPanel, 1).activeSelf());
    EXPECT_TRUE(Tab(mm().shopButtons, 0).interactable);
    EXPECT_FALSE(Tab(mm().shopButtons, 1).interactable);
}

TEST_F(MainMenuTest, PressingTheShownTabsButtonDoesNothing) {
    mm().MyAdventure(0);
    Button& daily = Tab(mm().myAdventureButtons, 0);
    ASSERT_FALSE(daily.interactable) << "the daily page shows first";
    // Stopping the countdown by hand makes a repeated opening of the page visible, since that
    // would start it again.
    scripts().daily->Disable();
    daily.Click();
    EXPECT_FALSE(Running(scripts().daily->t)) << "Daily.Enable did not run again";
}

TEST_F(MainMenuTest, OpeningAPanelSwapsItForTheMenuAndClosingBringsTheMenuBack) {
    struct Case {
        // Pointers to members let one loop run the three panels through the same steps. Only the
        // closing number differs.
        void (MainMenu::*operation)(int);
        Ref<GameObject> game::Panels::*panel;
        int close;
    };
    const Case cases[] = {{&MainMenu::Dock, &game::Panels::dockPanel, 1},
                          {&MainMenu::MyAdventure, &game::Panels::myAdventurePanel, 4},
                          {&MainMenu::Shop, &game::Panels::shopPanel, 4}};
    for (const Case& c : cases) {
        const GameObject& panel = *(panels().*c.panel);
        (mm().*c.operation)(0);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_FALSE(mm().mainMenu->activeSelf());
        const int backSteps = dd().clickBack;
        // The dock has no tabs, and 2 is a tab only for the other two panels.
        if (c.operation != &MainMenu::Dock)
            (mm().*c.operation)(2);
        (mm().*c.operation)(7); // not a button of the panel
        EXPECT_EQ(dd().clickBack, backSteps) << "a tab change is no back step";
        EXPECT_TRUE(panel.activeSelf());
        (mm().*c.operation)(c.close);
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_TRUE(mm().mainMenu->activeSelf());
        // Exactly one, although several calls were made while the panel was open: only the closing
        // call counts.
        EXPECT_EQ(dd().clickBack, backSteps + 1) << "one back step for the interstitial pacing";
    }
}

TEST_F(MainMenuTest, PagesKeepTheTabLastChosenAndRestartItsDisplay) {
    game::Daily& daily = *scripts().daily;
    game::Weekly& weekly = *scripts().weekly;
    mm().MyAdventure(0);
    EXPECT_TRUE(Running(daily.t)) << "the daily page shows first";
    mm().MyAdventure(3);
    EXPECT_FALSE(Running(daily.t));
    EXPECT_TRUE(Running(weekly.t));
    // Closing has to stop the countdown of the page shown, but must not forget which tab it was.
    // The next opening depends on that.
    mm().MyAdventure(4);
    EXPECT_FALSE(Running(weekly.t));

    mm().MyAdventure(0);
    EXPECT_TRUE(Page(panels().myAdventurePanel, 2).activeSelf()) << "the weekly page again";
    EXPECT_TRUE(Running(weekly.t));
    EXPECT_FALSE(Running(daily.t));
    // The countdown writes its text from a routine, so it gets two frames before the text is read.
    Frames(2);
    // From Monday at 10:00 to the end of Sunday are 14 hours of that day and six full days.
    EXPECT_EQ(weekly.timer->text, "6d 14h 0m") << "Monday 2026-12-21 10:00 to next Monday";

    mm().MyAdventure(2);
    EXPECT_FALSE(Running(weekly.t)) << "the missions page stops the weekly countdown";
    EXPECT_FALSE(Running(daily.t));
}

TEST_F(MainMenuTest, TheMarksShowUntilTheShopIsClosedOnce) {
    ASSERT_TRUE(dd().exclamation) << "a new game";
    ASSERT_FALSE(mm().exclamationMarks.empty());
    for (auto& mark : mm().exclamationMarks)
        EXPECT_TRUE(mark->activeSelf());
    mm().Shop(0);
    // Opening and changing tabs must leave the marks alone; the closing call further down is what
    // clears the flag.
    mm().Shop(2);
    for (auto& mark : mm().exclamationMarks)
        EXPECT_TRUE(mark->activeSelf()) << "browsing the shop is not enough";
    mm().Shop(4);
    EXPECT_FALSE(dd().exclamation);
    for (auto& mark : mm().exclamationMarks)
        EXPECT_FALSE(mark->activeSelf());
    // The scene is built anew, so the marks have to take their state from the flag in the shared
    // data. mm() looks the menu up again on each call and does not hold on to the old scene.
    Reload();
    for (auto& mark : mm().exclamationMarks)
        EXPECT_FALSE(mark->activeSelf()) << "gone for good";
}

TEST_F(MainMenuTest, TheDockPlaysForwardsAndBackFromWhereItStands) {
    Animator& anim = *pc().anim;
    game::Players& players = *scripts().players;
    // Any value other than -1 would do; it shows that opening the dock resets the position.
    players.oldPos = 3;
    mm().Dock(0);
    EXPECT_EQ(players.oldPos, -1);
    EXPECT_TRUE(players.aim);
    EXPECT_EQ(anim.CurrentStateName(0), "Dock");
    // The parameter sets the direction of play: 1 runs the dock animation forwards and -1 runs it
    // backwards.
    EXPECT_EQ(anim.GetFloat("Dock"), 1);
    Seconds(0.3f);
    const float halfWay = anim.NormalizedTime(0);
    // The two bounds make sure that the dock is closed in mid-movement. At either end, a restart
    // and a turn back would look the same.
    ASSERT_GT(halfWay, 0.2f);
    ASSERT_LT(halfWay, 0.8f);

    // Browsing another boat shows its picture; closing brings the selected one back.
    players.currentPlayer->sprite = players.playerSprites[4];
    mm().Dock(1);
    // The picture follows the selected boat in the shared data, not the one last browsed.
    EXPECT_EQ(players.currentPlayer->sprite, players.playerSprites[dd().selectedPlayer]);
    EXPECT_EQ(anim.GetFloat("Dock"), -1);
    EXPECT_NEAR(anim.NormalizedTime(0), halfWay, 0.02f) << "turns back from where it stood";
    Seconds(0.1f);
    EXPECT_LT(anim.NormalizedTime(0), halfWay);
    Seconds(1);
    // Playing backwards stops exactly at the start and does not run into negative time.
    EXPECT_EQ(anim.NormalizedTime(0), 0);
    EXPECT_NEAR(pc().transform().localPosition().y, 0, 1e-4f) << "back at rest";
}

TEST_F(MainMenuTest, TheDockOpensFromItsStartAfterTheBoatRestedOnTheMenu) {
    // The boat's rest pose loops on the menu, its normalised time counting the loops.
    Seconds(5);
    Animator& anim = *pc().anim;
    // More than one loop has passed. If the dock took this time over as its own starting point, it
    // would begin beyond its end, so the opening must start near 0.
    ASSERT_GT(anim.NormalizedTime(0), 1);
    mm().Dock(0);
    EXPECT_EQ(anim.CurrentStateName(0), "Dock");
    EXPECT_LT(anim.NormalizedTime(0), 0.05f) << "the opening plays, it does not jump to its end";
    Seconds(0.3f);
    EXPECT_GT(anim.NormalizedTime(0), 0.2f);
    EXPECT_LT(anim.NormalizedTime(0), 0.8f);
}

TEST_F(MainMenuTest, EachPressOfAMenuButtonClicksOnce) {
    Seconds(5); // the first launch's bar and its sound have gone by
    auto& sounds = dynamic_cast<RecordingAudioBackend&>(engine.audio().backend());
    // Presses `button` with a finger, lifts it on the next frame, and counts the clicks heard.
    auto press = [&](GameObject& button) {
        auto clicks = [&] {
            int n = 0;
            for (const RecordedVoice& v : sounds.log())
                n += v.source == "UI" && v.clip.rfind("Button", 0) == 0;
            return n;
        };
        const int before = clicks();
        const Vec2 at = button.GetComponent<UiRect>()->ScreenRect().center();
        engine.input().QueuePointer(PointerAction::Down, at);
        Frames(1);
        engine.input().QueuePointer(PointerAction::Up, at);
        Frames(1);
        return clicks() - before;
    };
    // The button under `root` that calls `operation` with `argument`.
    auto find = [](GameObject& root, const char* operation, int argument) -> GameObject& {
        std::vector<Button*> buttons;
        // The true includes inactive buttons, so a search also works in a part of the menu that is
        // hidden.
        root.GetComponentsInChildren<Button>(buttons, true);
        for (Button* b : buttons)
            if (b->operation == operation && b->intArgument == argument)
                return b->gameObject();
        // The failure is recorded and the root returned, because the lambda has to give back a
        // valid reference.
        ADD_FAILURE() << "no button for " << operation << " " << argument;
        return root;
    };

    // Buttons whose operation hides them, or the panel or bar they sit on, click all the same.
    EXPECT_EQ(press(find(*mm().mainMenu, "Shop", 0)), 1) << "the shop button, which the shop hides";
    ASSERT_TRUE(panels().shopPanel->activeSelf());
    EXPECT_EQ(press(find(*panels().shopPanel, "Shop", 4)), 1) << "the shop's close button";
    EXPECT_FALSE(panels().shopPanel->activeSelf());

    mm().MyAdventure(0);
    mm().MyAdventure(1);
    Frames(1);
    // Index 1 is the second tab, the page just opened with number 2 or, as here, still waiting to
    // be chosen.
    GameObject& missionsTab = mm().myAdventureButtons->transform().GetChild(1)->gameObject();
    EXPECT_EQ(press(missionsTab), 1) << "a tab, though its own press disables it";
    EXPECT_TRUE(Page(panels().myAdventurePanel, 1).activeSelf());
    // The first press disabled this button, so the second must be silent as well as without
    // effect.
    EXPECT_EQ(press(missionsTab), 0) << "the tab already shown";
    mm().MyAdventure(4);

    // The dock's select button clicks once: the operation itself clicks only into silence.
    dd().purchasedPlayer[4] = true;
    mm().Dock(0);
    game::Players& players = *scripts().players;
    // 0.8 brings boat 4 to the front of the carousel, as the selection checked below confirms.
    // Boat 4 was marked as purchased above so that its select button can be used.
    players.sb->SetValue(0.8f);
    players.aim = true;
    Seconds(3); // the carousel's slide sound has ended
    GameObject& select =
        players.playersButtons->transform().GetChild(4)->transform().GetChild(0)->gameObject();
    // Pressing a hidden button would only give a count of 0, so this check tells a badly placed
    // carousel from a missing sound.
    ASSERT_TRUE(select.activeInHierarchy());
    EXPECT_EQ(press(select), 1) << "the select button";
    EXPECT_EQ(dd().selectedPlayer, 4);
    mm().Dock(1);
    Seconds(1);

    // The pause button is tested in a run, two seconds after its start.
    pc().Go();
    Seconds(2);
    EXPECT_EQ(press(scripts().pause->pauseButton->gameObject()), 1)
        << "the pause button, which the pause hides";
    EXPECT_TRUE(panels().pausePanel->activeSelf());
}

} // namespace
