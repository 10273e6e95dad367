// The back key's order of rows, closing panels and leaving a run.
#include "ui/Panels.h"
#include "core/NullSafe.h"

#include "ads/LoadingAd.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "run/PowerUps.h"
#include "run/Resume.h"
#include "run/SaveMe.h"
#include "ui/MainMenu.h"
#include "ui/Pause.h"
#include "ui/Settings.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace platform;
using game::Panels;

namespace {

class PanelsTest : public GameTest {
protected:
    void SetUp() override { Boot(); }

    Panels& panels() { return *scripts().panels; }
    // Opens a panel, giving the scene one where it has none yet.
    void Open(Ref<GameObject> Panels::*field, const char* name) {
        // Taking the field as a pointer to member lets one helper serve every panel. An object the
        // scene already has is reused, so its wiring stays.
        if (!(panels().*field))
            panels().*field = engine.world().CreateObject(name);
        (panels().*field)->SetActive(true);
    }
    bool IsOpen(Ref<GameObject> Panels::*field) { return game::Showing(panels().*field); }
    // Sends a real key press and runs the frame that reads it. Calling panels().Back() instead
    // skips the input but gives the number of the row that acted.
    void Back() {
        engine.input().QueueKeyDown(Key::Escape);
        Frames(1);
    }
};

// The rows' functions are not members of the fixture, so the protected helpers they need are made
// public here, and the engine is reached through game().
class BackKeyTable : public PanelsTest {
public:
    using PanelsTest::IsOpen;
    using PanelsTest::Open;
    using PanelsTest::scripts;
    TestEngine& game() { return engine; }
};

// Each row: how to make its condition hold, and what its action leaves behind.
struct Row {
    // setUp brings about the state in which the row should act. done tells whether its action has
    // happened, and must be false straight after setUp.
    const char* name;
    std::function<void(BackKeyTable&)> setUp;
    std::function<bool(BackKeyTable&)> done;
};

// For rows whose whole action is to hide their panel. Both functions outlive this call, so they
// capture the field and the name by value.
Row Closes(const char* name, Ref<GameObject> Panels::*field) {
    return {name, [=](BackKeyTable& b) { b.Open(field, name); },
            [=](BackKeyTable& b) { return !b.IsOpen(field); }};
}

// The order is what is being tested: the row at index r must be the one for which Back returns r +
// 1. A new back target needs its row at the same place here, and the count must match
// Panels::kBackRows.
std::vector<Row> Rows() {
    return {
        Closes("loadingAdPanel", &Panels::loadingAdPanel),
        Closes("moveProgressPanel", &Panels::moveProgressPanel),
        {"settings",
         [](BackKeyTable& b) {
             // The panel is shown and the flag set together, as when the settings are open; the
             // row is judged by the flag alone.
             b.Open(&Panels::settingsPanel, "settingsPanel");
             b.scripts().set->settings = true;
         },
         [](BackKeyTable& b) { return !b.scripts().set->settings; }},
        Closes("exitPanel", &Panels::exitPanel),
        Closes("leavePanel", &Panels::leavePanel),
        Closes("notEnoughCoinsPanel", &Panels::notEnoughCoinsPanel),
        Closes("notEnoughGoldPanel", &Panels::notEnoughGoldPanel),
        Closes("needBubblesPanel", &Panels::needBubblesPanel),
        Closes("needCometsPanel", &Panels::needCometsPanel),
        Closes("needRocketsPanel", &Panels::needRocketsPanel),
        Closes("prizesPanel", &Panels::prizesPanel),
        {"luckyChestPanel",
         [](BackKeyTable& b) {
             // Back does not merely close this panel: it opens the one chest waiting, so the row
             // is done when the opened count reaches 1.
             game::Chest& chest = *b.scripts().chest;
             chest.luckyChest = 1;
             chest.LuckyChestPanel();
         },
         [](BackKeyTable& b) { return b.scripts().dd->openedChests == 1; }},
        {"saveMePanel", [](BackKeyTable& b) { b.scripts().saveMe->SaveMePanel(); },
         [](BackKeyTable& b) { return b.scripts().saveMe->anim->NormalizedTime(0) >= 0.3f; }},
        {"pausePanel", [](BackKeyTable& b) { b.Open(&Panels::pausePanel, "pausePanel"); },
         [](BackKeyTable& b) { return !b.IsOpen(&Panels::pausePanel) && b.scripts().resume->speedUp; }},
        Closes("boostsPanel", &Panels::boostsPanel),
        {"achievementsPanel",
         [](BackKeyTable& b) {
             // Leaving this panel goes through a scene load, so the row is done once the flag is
             // dropped and a load is pending.
             b.Open(&Panels::achievementsPanel, "achievementsPanel");
             b.scripts().dd->go = true;
         },
         [](BackKeyTable& b) { return !b.scripts().dd->go && b.game().scenes().loadPending(); }},
        {"dockPanel", [](BackKeyTable& b) { b.scripts().mm->Dock(0); },
         [](BackKeyTable& b) { return !b.IsOpen(&Panels::dockPanel); }},
        {"myAdventurePanel", [](BackKeyTable& b) { b.scripts().mm->MyAdventure(0); },
         [](BackKeyTable& b) { return !b.IsOpen(&Panels::myAdventurePanel); }},
        {"shopPanel", [](BackKeyTable& b) { b.scripts().mm->Shop(0); },
         [](BackKeyTable& b) { return !b.IsOpen(&Panels::shopPanel); }},
        {"a run", [](BackKeyTable& b) { b.scripts().pc->started = true; },
         [](BackKeyTable& b) { return b.game().time().timeScale() == 0 && b.IsOpen(&Panels::pausePanel); }},
        {"the start screen", [](BackKeyTable&) {},
         [](BackKeyTable& b) { return b.IsOpen(&Panels::exitPanel); }},
    };
}

// For each row a new game is booted with that row and the ones below it all active. One Back must
// then carry out only the topmost, leaving the others as they were.
TEST_F(BackKeyTable, EachRowActsAloneOverEveryRowBelowIt) {
    const std::vector<Row> rows = Rows();
    // Fatal, since the numbers compared below mean nothing if the table and the panel's own list
    // differ in length.
    ASSERT_EQ(rows.size(), static_cast<size_t>(Panels::kBackRows));
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(std::string("row ") + std::to_string(r + 1) + ": " + rows[r].name);
        Boot();
        // The rows below first, so that opening a menu panel does not close a higher one.
        // A run and the start screen exclude each other: the last row is set up only for itself.
        const size_t below = r == rows.size() - 1 ? rows.size() : rows.size() - 1;
        // Counts down from below - 1 to r, both included. The index is unsigned, so the decrement
        // sits in the condition, where the comparison is made before it can wrap past zero.
        for (size_t j = below; j-- > r;)
            rows[j].setUp(*this);
        ASSERT_FALSE(rows[r].done(*this)) << "set up as not done";
        // Notes the state of the lower rows before the key, so that any change Back causes in them
        // shows. Entry 0 belongs to row index r + 1, hence the j - r - 1 further down.
        std::vector<bool> lowerDone;
        for (size_t j = r + 1; j < below; ++j)
            lowerDone.push_back(rows[j].done(*this));
        const int clickBack = dd().clickBack;

        EXPECT_EQ(panels().Back(), static_cast<int>(r + 1));
        EXPECT_TRUE(rows[r].done(*this)) << "the row's action";
        for (size_t j = r + 1; j < below; ++j)
            EXPECT_EQ(rows[j].done(*this), lowerDone[j - r - 1]) << "row " << j + 1 << " " << rows[j].name;
        // Holds for rows 1 to 16. From the dock panel, row 17, downwards the counter is left
        // unchecked.
        if (r + 1 < 17) {
            EXPECT_EQ(dd().clickBack, clickBack) << "only the menu panels count a back step";
        }
    }
}

// The run's row still claims the key and returns 20 although it cannot pause. If it passed the key
// on, the start screen's row would open the exit prompt in the middle of a run.
TEST_F(PanelsTest, BackDuringARunWhosePauseButtonIsOffDoesNothing) {
    pc().started = true;
    scripts().pause->pauseButton->interactable = false;
    EXPECT_EQ(panels().Back(), 20);
    EXPECT_FALSE(IsOpen(&Panels::pausePanel));
    EXPECT_FALSE(IsOpen(&Panels::exitPanel));
    EXPECT_EQ(engine.time().timeScale(), 1);
}

// The open exit panel stands far above the start screen in the order, so the second press closes
// it instead of asking again. Only Exit itself may request the quit.
TEST_F(PanelsTest, BackOnTheStartScreenAsksToQuitAndBackAgainStays) {
    Back();
    EXPECT_TRUE(IsOpen(&Panels::exitPanel));
    Back();
    EXPECT_FALSE(IsOpen(&Panels::exitPanel));
    EXPECT_FALSE(engine.quitRequested());
}

// The prompt is row 6 and the shop row 19, and one press serves one row, so the shop needs a press
// of its own.
TEST_F(PanelsTest, BackOverTheShopClosesOnlyTheNotEnoughPrompt) {
    scripts().mm->Shop(0);
    Open(&Panels::notEnoughCoinsPanel, "notEnoughCoinsPanel");
    Back();
    EXPECT_FALSE(IsOpen(&Panels::notEnoughCoinsPanel));
    EXPECT_TRUE(IsOpen(&Panels::shopPanel));
}

TEST_F(PanelsTest, ClosingANeedPanelRefreshesItsCountAndRampsTheRunBackUp) {
    struct Case {
        Ref<GameObject> Panels::*panel;
        // Which count label must be refreshed when this panel closes; the bubble panel touches
        // neither.
        bool comets, rockets;
    };
    const Case cases[] = {{&Panels::needCometsPanel, true, false},
                          {&Panels::needRocketsPanel, false, true},
                          {&Panels::needBubblesPanel, false, false}};
    for (const Case& c : cases) {
        Boot();
        pc().Go();
        Frames(2);
        game::PowerUps& pUps = *scripts().pUps;
        if (!pUps.cometHaveText)
            pUps.cometHaveText = engine.world().CreateObject("Comets")->AddComponent<Text>();
        if (!pUps.rocketHaveText)
            pUps.rocketHaveText = engine.world().CreateObject("Rockets")->AddComponent<Text>();
        // Both labels start at a value that differs from the stocks of 4 and 2 set next, so a
        // refresh can be told from a label left alone.
        pUps.cometHaveText->text = pUps.rocketHaveText->text = "0";
        dd().cometHave = 4;
        dd().rocketHave = 2;
        // The run stands still under the need panel, the totals showing.
        engine.time().SetTimeScale(0);
        engine.audio().SetListenerPaused(true);
        pc().playing = false;
        pc().runBar->SetActive(false);
        pc().overallBar->SetActive(true);
        Open(c.panel, "need");

        Back();
        EXPECT_FALSE(IsOpen(c.panel));
        EXPECT_EQ(pUps.cometHaveText->text, c.comets ? "4" : "0");
        EXPECT_EQ(pUps.rocketHaveText->text, c.rockets ? "2" : "0");
        // The run, its bar and the sound are back at once; only the speed of time is brought up
        // gradually afterwards.
        EXPECT_TRUE(pc().playing);
        EXPECT_TRUE(pc().runBar->activeSelf());
        EXPECT_FALSE(pc().overallBar->activeSelf());
        EXPECT_FALSE(engine.audio().listenerPaused());
        // The scale climbs from 0 to 1 in two real seconds, so it is 0.5 after one and exactly 1
        // after 2.1. It must be driven by unscaled time: measured in game time it could never
        // leave 0.
        Seconds(1);
        EXPECT_NEAR(engine.time().timeScale(), 0.5f, 0.02f) << "half way after one real second";
        Seconds(1.1f);
        EXPECT_EQ(engine.time().timeScale(), 1);
        EXPECT_FALSE(scripts().resume->speedUp);
    }
}

TEST_F(PanelsTest, ClosingANotEnoughPromptOverTheOfferRefreshesItsGoldAndRestartsItsCountdown) {
    scripts().saveMe->SaveMePanel();
    game::SaveMe& saveMe = *scripts().saveMe;
    // Sets the animator's Speed to 0, which holds the countdown; closing the prompt has to put it
    // back to 1.
    saveMe.PauseSaveMeCountdown(0);
    dd().totalGold = 7; // a free gift came through the prompt
    Open(&Panels::notEnoughGoldPanel, "notEnoughGoldPanel");
    Back();
    EXPECT_FALSE(IsOpen(&Panels::notEnoughGoldPanel));
    EXPECT_TRUE(IsOpen(&Panels::saveMePanel));
    EXPECT_EQ(saveMe.saveMeTotalGoldText->text, "7");
    EXPECT_EQ(saveMe.anim->GetFloat("Speed"), 1);

    // Without the offer beneath, the prompt only closes.
    saveMe.PauseSaveMeCountdown(0);
    // With the offer hidden, the same Close must leave the speed at 0, so a countdown nobody sees
    // is not started.
    panels().saveMePanel->SetActive(false);
    Open(&Panels::notEnoughGoldPanel, "notEnoughGoldPanel");
    panels().Close(panels().notEnoughGoldPanel.Get());
    EXPECT_FALSE(IsOpen(&Panels::notEnoughGoldPanel));
    EXPECT_EQ(saveMe.anim->GetFloat("Speed"), 0);
}

TEST_F(PanelsTest, LeavingARunReloadsAtRestAndKeepsNothingOfIt) {
    dd().go = true;
    pc().Go();
    Frames(30);
    pc().coin = 12;
    pc().score = 900;
    // Taken after the run has gathered its 12 coins and 900 points, so a later match shows that
    // none of them were added to the kept progress.
    const int coins = dd().totalCoin, high = dd().highScore;
    // The way a player leaves: pausing stops time, Home only opens the question, and Leave then
    // does the work.
    scripts().pause->PausePanel();
    scripts().pause->Home();
    ASSERT_TRUE(IsOpen(&Panels::leavePanel));
    panels().Leave();
    Frames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Marlune");
    EXPECT_FALSE(dd().go);
    EXPECT_FALSE(pc().started) << "the reloaded scene waits at the start screen";
    EXPECT_TRUE(IsOpen(&Panels::tapToPlayPanel));
    EXPECT_EQ(dd().totalCoin, coins);
    EXPECT_EQ(dd().highScore, high);
    // Pausing had set the scale to 0, and a scene load does not put it back by itself, so leaving
    // must.
    EXPECT_EQ(engine.time().timeScale(), 1);
}

// The music animation sits on layer 1 of the animator kept with dd(). It is put in its stopped
// state by hand, as in a storm, and must be playing again as soon as Leave returns, with no frame
// run in between.
TEST_F(PanelsTest, LeavingInAStormBringsTheMusicBack) {
    pc().Go();
    pc().storm = true;
    dd().anim->Play("Music Stop", 1, 0);
    panels().Leave();
    EXPECT_EQ(dd().anim->CurrentStateName(1), "Music Play");
}

// No frame runs between Exit and the checks, so both the quit request and the save file must be
// there by the time the call returns.
TEST_F(PanelsTest, ExitQuitsThroughTheQuitHandlingWhichSaves) {
    dd().totalCoin = 321;
    panels().Exit();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_TRUE(std::filesystem::exists(dir / "ML.dat"));
}

} // namespace
