// The six power-ups through the real bars: how each is used, how long it runs, how each ends,
// and what a crash and a rebirth do to them.
#include "BoatFixture.h"

#include "core/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/Magnet.h"
#include "run/Resume.h"
#include "run/SaveMe.h"
#include "ui/Panels.h"
#include "ui/Players.h"

#include <functional>

using namespace platform;

namespace {

// Drives a booted game through its power-ups frame by frame and checks bars, stock, speed, sounds
// and scene objects on the way. A test boots, starts a run, sets stock or levels before or after
// that, then triggers an effect by touching a pickup or calling its use method, and sails on until
// the effect ends. Sailing renews the boat's immunity before each frame, and the crash helper
// takes it away again. The bars share one animator with a layer for each power-up, so a layer's
// state and normalized time tell how far an effect has run.
class PowerUpsTest : public BoatTest {
protected:
    Animator& bars() { return *pUps().anim; }
    game::Underwater& uw() { return *scripts().uw; }
    game::Magnet& magnet() { return *scripts().mag; }
    game::Panels& panels() { return *scripts().panels; }
    SpriteRenderer& boatSprite() { return *scripts().players->currentPlayer; }
    // A null reference counts as closed, so a check for closed also passes when the object is not
    // there at all.
    static bool Open(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    // The cast is to a reference, so a backend of another type throws std::bad_cast here instead
    // of giving a null to check.
    RecordingAudioBackend& sounds() { return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()); }

    // Sails on for `seconds`, immune to the hazards of the generated sea, and with no new
    // pickups laid on it.
    void SailImmune(float seconds) {
        // Adding 0.5 rounds to the nearest frame at 60 per second: 8.02 seconds is 481.2 and gives
        // 481 frames, 0.05 seconds gives 3.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            SailFrame();
    }
    // Both values are written again before each frame, so whatever the game does to them during
    // one frame cannot reach the next.
    void SailFrame() {
        pc().blinking = true;
        dd().tOverall = 0;
        Frames(1);
    }
    // Sails on (immune) until `done` holds; the seconds that took, or -1 after `limit` seconds.
    float SailUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame, so one that already holds returns 0. Callers
        // therefore assert GE 0 where the effect may be over already and GT 0 where at least one
        // frame has to pass. It is not tested again after the last frame.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done())
                return i / 60.0f;
            SailFrame();
        }
        return -1;
    }
    // A hazard right on the boat, after the immunity is gone.
    void Crash() {
        // Sailing leaves blinking set, so it has to be cleared before the rock is touched. The
        // assertion below leaves only this helper; the calling test carries on after a failure.
        pc().blinking = false;
        Touch("Rock");
        ASSERT_FALSE(pc().live);
    }
    // The close button of a need panel, pressed.
    void PressClose(const Ref<GameObject>& panel) {
        // The path is relative to the panel. A missing button fails the assertion and returns
        // before the pointer is used.
        Transform* close = panel->transform().Find("Card/Close");
        ASSERT_NE(close, nullptr);
        close->gameObject().GetComponent<Button>()->Click();
    }
};

TEST_F(PowerUpsTest, TheMaskDiveGoesUnderAndComesBackUpAtTheStabilizedSpeed) {
    Boot();
    StartRun();
    // Level 0 gives the shortest mask, about 3 seconds, well inside the 20 second limit below.
    dd().maskDuration = 0;
    // Sound checks compare with this count, so bubbles played before the dive do not matter.
    int bubbles = sounds().Count("Game", "Bubbles");
    Touch("Mask");
    EXPECT_TRUE(uw().dive);
    EXPECT_TRUE(Open(uw().underwater));
    EXPECT_TRUE(Open(pUps().maskBar));
    // Half a second lets the dive animation reach the sorting order, colour and hidden waves
    // checked next.
    Frames(30);
    EXPECT_TRUE(uw().anim->IsInState(1, "Dive"));
    EXPECT_EQ(boatSprite().sortingOrder, 30);
    EXPECT_EQ(boatSprite().color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(Open(pc().waves));
    EXPECT_TRUE(scripts().aud->lpf->enabled());
    EXPECT_EQ(sounds().Count("Game", "Bubbles"), bubbles + 1) << "going under";

    float t = SailUntil([&] { return !uw().dive; }, 20);
    ASSERT_GT(t, 0) << "the boat never surfaced";
    // An exact comparison of floats: the speed has to be set to the stabilized value at surfacing,
    // not merely come close to it.
    EXPECT_EQ(pc().speed, pc().stabilizedSpeed) << "exactly, whatever the smoothing reached";
    EXPECT_EQ(pc().stabilizedSpeed, pUps().maskRealSpeed);
    EXPECT_FALSE(Open(pUps().maskBar));
    EXPECT_FALSE(pc().mask);
    EXPECT_EQ(pc().diveTransform->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(boatSprite().sortingOrder, 60);
    EXPECT_EQ(boatSprite().color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(Open(pc().waves));
    EXPECT_FALSE(scripts().aud->lpf->enabled());
    EXPECT_EQ(sounds().Count("Game", "Bubbles"), bubbles + 2) << "coming up";
    // The overlay outlasts the dive flag, so it is checked only after the surfacing has had time
    // to play.
    SailImmune(0.5f);
    EXPECT_FALSE(Open(uw().underwater)) << "the surfacing hides the overlay at its end";
}

// A bar's speed parameter is 7 / (level + 1), and the fill lasts its state's length divided by
// that. For the 28 second magnet and X2 states, level 0 plays at 7 and takes 4 seconds, level 3 at
// 1.75 and takes 16, level 6 at 1 and takes 28. The mask's 3 seconds at level 0 come from a 21
// second state.
TEST_F(PowerUpsTest, LevelZeroFillsRunSevenTimesAsFastAsLevelSix) {
    struct Case {
        const char* tag;
        int level;
        float seconds; // the fill state's length over 7 / (level + 1)
    };
    const Case cases[] = {{"Magnet", 0, 4}, {"Magnet", 6, 28}, {"X2", 0, 4}, {"X2", 3, 16}, {"Mask", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at level " + std::to_string(c.level));
        Boot();
        StartRun();
        dd().magnetDuration = dd().x2Duration = dd().maskDuration = c.level;
        Touch(c.tag);
        Ref<GameObject> bar = std::string(c.tag) == "Magnet" ? pUps().magnetBar
                              : std::string(c.tag) == "X2"   ? pUps().x2Bar
                                                             : pUps().maskBar;
        ASSERT_TRUE(Open(bar));
        // The animator's speed parameter has the same name as the pickup's tag, so the tag serves
        // for both.
        EXPECT_FLOAT_EQ(bars().GetFloat(c.tag), 7.0f / (c.level + 1));
        // The limit leaves 2 seconds of slack. A bar that never closes yields -1, which fails the
        // comparison below.
        float t = SailUntil([&] { return !Open(bar); }, c.seconds + 2);
        EXPECT_NEAR(t, c.seconds, 0.05f);
        if (std::string(c.tag) == "X2") {
            EXPECT_EQ(pc().x2, 1) << "X2 ends with its bar";
        }
        engine.world().DestroyScene();
    }
}

TEST_F(PowerUpsTest, AnEmptyStockPausesTheRunInItsNeedPanelUntilItIsClosed) {
    // Pointers to members let one test body run for all three kinds: the method that uses it, the
    // stock, the need panel and the text that shows the stock.
    struct Case {
        const char* kind;
        void (game::PowerUps::*use)();
        int game::DontDestroy::*have;
        Ref<GameObject> game::Panels::*panel;
        Ref<Text> game::PowerUps::*youHave;
    };
    using P = game::PowerUps;
    using D = game::DontDestroy;
    using N = game::Panels;
    const Case cases[] = {
        {"bubble", &P::Bubble, &D::bubbleHave, &N::needBubblesPanel, &P::youHaveBubble},
        {"comet", &P::Comet, &D::cometHave, &N::needCometsPanel, &P::youHaveComet},
        {"rocket", &P::Rocket, &D::rocketHave, &N::needRocketsPanel, &P::youHaveRocket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Boot();
        StartRun();
        Seconds(1.1f);
        // Emptied after the start, so the use method itself has to notice that nothing is left.
        dd().*c.have = 0;
        dd().totalGold = 321;
        (pUps().*c.use)();
        const Ref<GameObject>& panel = panels().*c.panel;
        EXPECT_TRUE(Open(panel));
        EXPECT_EQ(pc().totalGoldText->text, "321") << "the totals bar shows the totals";
        EXPECT_EQ((pUps().*c.youHave)->text, "0");
        EXPECT_EQ(engine.time().timeScale(), 0);
        EXPECT_FALSE(pc().playing);
        EXPECT_TRUE(engine.audio().listenerPaused());
        EXPECT_FALSE(Open(pc().runBar));
        EXPECT_TRUE(Open(pc().overallBar));
        EXPECT_FALSE(pUps().bubble || pUps().comet || pUps().rocket) << "the latch stays clear";
        Frames(1);
        EXPECT_NE(sounds().Last("UI", "Need"), nullptr);
        // With the time scale at 0, a further second of frames must not move the boat at all,
        // hence the exact comparison.
        float y = pc().playerTransform->position().y;
        Seconds(1);
        EXPECT_EQ(pc().playerTransform->position().y, y) << "the run stands still";

        dd().*c.have = 2; // as a gift in the panel would
        PressClose(panel);
        EXPECT_FALSE(Open(panel));
        EXPECT_TRUE(pc().playing);
        EXPECT_FALSE(engine.audio().listenerPaused());
        EXPECT_TRUE(Open(pc().runBar));
        EXPECT_FALSE(Open(pc().overallBar));
        // Closing the panel has to write the new stock to the bar's text; otherwise it would still
        // show the count from before the gift.
        if (c.use == &P::Comet) {
            EXPECT_EQ(pUps().cometHaveText->text, "2");
        }
        if (c.use == &P::Rocket) {
            EXPECT_EQ(pUps().rocketHaveText->text, "2");
        }
        // The time scale climbs by a half per real second: about 0.5 after one second, and exactly
        // 1 after 2.05, where the ramp has ended and cleared its flag.
        Seconds(1);
        EXPECT_NEAR(engine.time().timeScale(), 0.5f, 0.01f) << "half speed after a real second";
        EXPECT_TRUE(scripts().resume->speedUp);
        Seconds(1.05f);
        EXPECT_EQ(engine.time().timeScale(), 1);
        EXPECT_FALSE(scripts().resume->speedUp);
        engine.world().DestroyScene();
    }
}

// Asking for a comet marks it as ever used even though the stock is empty and nothing is spent.
// That mark has to survive the reload, because with a stock of 0 it is what brings the bar up in
// the next run.
TEST_F(PowerUpsTest, AnEmptyStockCometStillShowsItsBarInTheNextRun) {
    Boot();
    dd().cometHave = 0;
    StartRun();
    Seconds(1.1f);
    EXPECT_FALSE(Open(pUps().cometBar)) << "none and never used";
    pUps().Comet();
    EXPECT_TRUE(dd().cometEverUsed);
    PressClose(panels().needCometsPanel);
    Reload();
    pc().Go();
    float t = SailUntil([&] { return Open(pUps().cometBar); }, 3);
    // The bar opens about one second after the start, which is why other tests sail 1.1 seconds
    // before they expect it.
    EXPECT_NEAR(t, 1, 0.05f);
    EXPECT_EQ(pUps().cometHaveText->text, "0");
}

TEST_F(PowerUpsTest, ARunAllowsThreeCometsOnTheTableFlights) {
    Boot();
    dd().cometHave = 3;
    StartRun();
    SailImmune(1.1f);
    ASSERT_TRUE(Open(pUps().cometBar));
    // Each row holds target position, target speed and landing speed, in the order the checks
    // below read them.
    const float flights[3][3] = {{4, 20, 7}, {8, 25, 9}, {12, 30, 11}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Returns 0 at once for the first comet. Later ones wait here, since the latch is held
        // until the previous comet's bar has run out.
        ASSERT_GE(SailUntil([&] { return !pUps().comet; }, 10), 0) << "the comet bar never ran out";
        pUps().Comet();
        EXPECT_TRUE(uw().dive);
        EXPECT_TRUE(pc().comet);
        EXPECT_TRUE(com().leftRight);
        EXPECT_EQ(pUps().cometUsed, i + 1);
        EXPECT_EQ(dd().cometHave, 2 - i);
        EXPECT_EQ(pUps().cometHaveText->text, std::to_string(2 - i));
        EXPECT_EQ(pUps().cometTargetSpeed, flights[i][1]);
        EXPECT_EQ(pUps().cometRealSpeed, flights[i][2]);
        EXPECT_TRUE(pUps().cometTargetPos == flights[i][0]);
        // The animator needs a frame to enter the state that the call asked for.
        Frames(1);
        EXPECT_TRUE(bars().IsInState(2, "Comet Unfill"));
    }
    EXPECT_EQ(Events(112), 3);
    SailImmune(7);
    EXPECT_TRUE(pUps().comet) << "the third comet keeps the latch";
    EXPECT_FALSE(Open(pUps().cometBar)) << "the used-up bar goes";
    // A fresh stock of 4 makes sure that the refusal comes from the limit of three per run and not
    // from an empty stock.
    dd().cometHave = 4;
    pUps().Comet();
    EXPECT_EQ(dd().cometHave, 4) << "a fourth comet spends nothing";
    EXPECT_EQ(pUps().cometUsed, 3);
    EXPECT_FALSE(Open(panels().needCometsPanel));
    EXPECT_EQ(engine.time().timeScale(), 1);
}

// Each rocket replaces the previous bonus and does not add to it. With a mission multiplier of 2
// the text would read x5, x7 and x9, not x17 after the third.
TEST_F(PowerUpsTest, RocketsRaiseTheMultiplierByThreeFiveAndSeven) {
    Boot();
    dd().rocketHave = 3;
    StartRun();
    SailImmune(1.1f);
    ASSERT_TRUE(Open(pUps().rocketBar));
    const int bonus[3] = {3, 5, 7};
    const Color colors[3] = {pUps().c3, pUps().c5, pUps().c7};
    const char* states[3] = {"Color 1", "Color 2", "Color 3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(SailUntil([&] { return !pUps().rocket; }, 10), 0);
        pUps().Rocket();
        EXPECT_EQ(pc().rocket, bonus[i]);
        EXPECT_EQ(dd().rocketHave, 2 - i);
        SailImmune(0.2f);
        EXPECT_TRUE(pUps().multiplierAnim->IsInState(1, states[i]));
        EXPECT_TRUE(bars().IsInState(4, "Rocket Unfill"));
        // Text and colour are checked 0.7 seconds after the rocket, when the colour animation has
        // settled on its final value.
        SailImmune(0.5f);
        EXPECT_EQ(pc().multiplierText->color, colors[i]);
        EXPECT_EQ(pc().multiplierText->text, "x" + std::to_string(pc().missionMultiplier + bonus[i]));
    }
    SailImmune(7);
    EXPECT_FALSE(Open(pUps().rocketBar));
    dd().rocketHave = 1;
    pUps().Rocket();
    EXPECT_EQ(dd().rocketHave, 1) << "a fourth rocket spends nothing";
    EXPECT_EQ(pc().rocket, 7);
    EXPECT_FALSE(Open(panels().needRocketsPanel));
}

TEST_F(PowerUpsTest, ACrashUnderTheShieldIsRebornAfterASecondWithoutAnOffer) {
    Boot();
    dd().bubbleHave = 2;
    StartRun();
    pUps().Bubble();
    EXPECT_TRUE(Open(pUps().balloon));
    EXPECT_TRUE(Open(pUps().bubbleBar));
    EXPECT_EQ(pUps().bubbleHaveText->text, "1");
    EXPECT_EQ(Events(111), 1);
    // Asked for while the first shield is up, so the second unit has to stay in stock.
    pUps().Bubble();
    EXPECT_EQ(dd().bubbleHave, 1) << "one shield at a time";
    Seconds(1);
    Crash();
    EXPECT_FALSE(Open(pUps().balloon)) << "the shield is spent";
    EXPECT_FALSE(Open(pUps().bubbleBar));
    // The checks at 0.95 and 1.05 seconds after the crash enclose the one second wait before the
    // free rebirth.
    Seconds(0.95f);
    EXPECT_FALSE(pc().live);
    Seconds(0.1f);
    EXPECT_TRUE(pc().live);
    EXPECT_TRUE(bars().IsInState(0, "Bubble Unfill")) << "the bar closes from its start";
    EXPECT_TRUE(Open(uw().underwater)) << "the rebirth effect";
    EXPECT_TRUE(uw().anim->IsInState(2, "Reborn"));
    // Long enough for the closing phase to finish and for the offer to have come up if the crash
    // had wrongly led to one.
    SailImmune(2.1f);
    EXPECT_FALSE(Open(panels().saveMePanel));
    EXPECT_FALSE(Open(pUps().bubbleBar));
    EXPECT_FALSE(pUps().bubble);
}

// The bubble bar has two phases: 8 seconds with the shield, then 2 seconds of closing without it.
// A crash in the second gets no free rebirth, and the point reached is kept in bubbleReborn until
// the player continues.
TEST_F(PowerUpsTest, ACrashInTheClosingPhaseGetsTheOfferAndTheClosingResumesWhereItStood) {
    Boot();
    dd().bubbleHave = 1;
    StartRun();
    pUps().Bubble();
    SailImmune(8.02f);
    EXPECT_FALSE(Open(pUps().balloon)) << "the shield phase is over";
    EXPECT_EQ(Events(114), 1);
    EXPECT_TRUE(pUps().bubble) << "still closing";
    SailImmune(1);
    Crash();
    // 481 and 60 frames make 9.017 seconds, so 1.017 of the 2 closing seconds have passed, which
    // is 0.508.
    EXPECT_NEAR(pUps().bubbleReborn, 0.5f, 0.02f);
    float stood = pUps().bubbleReborn;
    EXPECT_FALSE(Open(pUps().bubbleBar));
    // Past the one second at which a shield would have revived the boat. The offer is up by 2.1
    // seconds.
    Seconds(1.1f);
    EXPECT_FALSE(pc().live) << "no free rebirth";
    Seconds(1);
    ASSERT_TRUE(Open(panels().saveMePanel));
    scripts().saveMe->Reborn();
    EXPECT_TRUE(Open(pUps().bubbleBar));
    EXPECT_TRUE(bars().IsInState(0, "Bubble Unfill"));
    EXPECT_FLOAT_EQ(bars().NormalizedTime(0), stood);
    EXPECT_FALSE(Open(pUps().balloon)) << "the shield is not restored";
    // About 0.98 seconds of closing are left: the bar is still open after 0.9 and gone after 1.1.
    // A closing restarted from 0 would still be showing then.
    SailImmune(0.9f);
    EXPECT_TRUE(Open(pUps().bubbleBar));
    SailImmune(0.2f);
    EXPECT_FALSE(Open(pUps().bubbleBar));
    EXPECT_FALSE(pUps().bubble);
}

TEST_F(PowerUpsTest, ACrashFreezesMagnetAndX2AndARebirthResumesThem) {
    Boot();
    StartRun();
    // Level 6 plays the 28 second fills at speed 1, so 2 seconds of sailing come to 2/28, about
    // 0.071.
    dd().magnetDuration = dd().x2Duration = 6;
    Touch("Magnet");
    Touch("X2");
    SailImmune(2);
    Crash();
    EXPECT_FALSE(Open(pUps().magnetBar));
    EXPECT_FALSE(Open(pUps().x2Bar));
    EXPECT_FALSE(Open(pUps().magnet));
    EXPECT_EQ(pc().x2, 2) << "X2 keeps its value";
    EXPECT_NEAR(pUps().magnetReborn, 2.0f / 28, 0.005f);
    EXPECT_NEAR(pUps().x2Reborn, 2.0f / 28, 0.005f);
    // The layer must not advance while the boat is down, though more than 2 seconds pass.
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(bars().NormalizedTime(6), pUps().magnetReborn) << "frozen";
    scripts().saveMe->Reborn();
    EXPECT_TRUE(Open(pUps().magnetBar));
    EXPECT_TRUE(Open(pUps().magnet));
    EXPECT_TRUE(Open(pUps().x2Bar));
    EXPECT_FLOAT_EQ(bars().NormalizedTime(6), pUps().magnetReborn);
    EXPECT_FLOAT_EQ(bars().NormalizedTime(7), pUps().x2Reborn);
    EXPECT_FLOAT_EQ(bars().GetFloat("Magnet"), 1);
    float left = SailUntil([&] { return !Open(pUps().x2Bar); }, 30);
    // 28 seconds less the 2 sailed before the crash; the time spent down does not count.
    EXPECT_NEAR(left, 26, 0.1f) << "the rest of the fill";
    EXPECT_EQ(pc().x2, 1);
}

// After a crash and a continue, the comet and rocket bars come back while the stock has any,
// so what the player owns can still be used in the rest of the run.
TEST_F(PowerUpsTest, AContinueBringsBackTheCometAndRocketBarsOfTheStock) {
    struct Case {
        int comets, rockets;
        bool cometBar, rocketBar;
    };
    const Case cases[] = {{2, 1, true, true}, {2, 0, true, false}, {0, 3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.comets) + " comets, " + std::to_string(c.rockets) + " rockets");
        Boot();
        dd().cometHave = c.comets;
        dd().rocketHave = c.rockets;
        // With these marks cleared, only the stock can bring a bar back, so a count of 0 must
        // leave its bar closed.
        dd().cometEverUsed = dd().rocketEverUsed = false;
        StartRun();
        SailImmune(1.1f);
        Crash();
        EXPECT_FALSE(Open(pUps().cometBar));
        EXPECT_FALSE(Open(pUps().rocketBar));
        Seconds(2.1f);
        scripts().saveMe->Reborn();
        EXPECT_EQ(Open(pUps().cometBar), c.cometBar);
        EXPECT_EQ(Open(pUps().rocketBar), c.rocketBar);
        if (c.cometBar) {
            EXPECT_EQ(pUps().cometHaveText->text, std::to_string(c.comets));
            SailImmune(1);
            pUps().Comet();
            EXPECT_EQ(dd().cometHave, c.comets - 1) << "the comet can be used";
        }
    }
}

// A comet asked for while the mask holds the boat under water is refused with the need cue:
// nothing is spent, and it can be used once the mask has ended.
TEST_F(PowerUpsTest, ACometDuringAMaskDiveIsRefusedAndNotSpent) {
    Boot();
    dd().cometHave = 2;
    dd().maskDuration = 0;
    StartRun();
    SailImmune(1.1f);
    Touch("Mask");
    ASSERT_TRUE(Open(pUps().maskBar));
    // Taken after the mask pickup, so the difference below belongs to the comet request alone.
    const int need = sounds().Count("UI", "Need");
    pUps().Comet();
    EXPECT_EQ(dd().cometHave, 2);
    EXPECT_EQ(pUps().cometUsed, 0);
    EXPECT_FALSE(pUps().comet);
    EXPECT_FALSE(pc().comet);
    EXPECT_EQ(sounds().Count("UI", "Need"), need + 1);
    // The stock is not empty, so the refusal is heard but must not open the panel that pauses the
    // run.
    EXPECT_FALSE(Open(panels().needCometsPanel));
    // GT also catches a dive that had already ended, which would make the refusal above
    // meaningless.
    ASSERT_GT(SailUntil([&] { return !uw().dive; }, 20), 0) << "the mask dive never ended";
    pUps().Comet();
    EXPECT_EQ(dd().cometHave, 1);
    EXPECT_TRUE(pc().comet);
}

TEST_F(PowerUpsTest, TheMagnetPullsItsCoinsHomeAfterItsBarAndThenSwitchesOff) {
    Boot();
    StartRun();
    Touch("Magnet");
    ASSERT_TRUE(Open(pUps().magnet));
    Ref<GameObject> coin = Place("Coin", 5);
    coin->transform().TranslateWorld({1.8f, 0, 0});
    Ref<GameObject> deep = Place("UWCoin", 5);
    // The magnet gathers coins during a step, so one is run before its list is read.
    Steps(1);
    ASSERT_EQ(magnet().coins.size(), 1u) << "only coins of the boat's world";
    // Ends the bar's phase directly. The magnet object has to stay active until the coins already
    // listed have arrived.
    pUps().EndMagnet();
    EXPECT_TRUE(Open(pUps().magnet)) << "it outlives its bar";
    Ref<GameObject> late = Place("Coin", 4);
    late->transform().TranslateWorld({-1.8f, 0, 0});
    Steps(1);
    EXPECT_EQ(magnet().coins.size(), 1u) << "no new coins without the bar";

    Vec3 from = coin->transform().position();
    Frames(1);
    float moved = (coin->transform().position() - from).Length();
    // A listed coin covers 1.25 times the boat's speed per second: at speed 4 that is 4 * 1.25 /
    // 60, about 0.083 in one frame.
    EXPECT_NEAR(moved, pc().speed * 1.25f / 60, 1e-4f);
    int coins = pc().coin;
    // The reference turns false once the coin is destroyed, which is how its arrival is noticed.
    ASSERT_GE(SailUntil([&] { return !coin; }, 3), 0) << "the coin never arrived";
    EXPECT_EQ(pc().coin, coins + 1) << "collected by the boat";
    SailImmune(0.1f);
    EXPECT_FALSE(Open(pUps().magnet)) << "switched off with an empty list";
    EXPECT_TRUE(deep);
}

TEST_F(PowerUpsTest, BothDiveTransitionsDestroyThePulledCoins) {
    Boot();
    StartRun();
    // The magnet lasts 28 seconds and the mask about 3, so the magnet's bar is still running at
    // both transitions.
    dd().magnetDuration = 6;
    dd().maskDuration = 0;
    Touch("Magnet");
    Ref<GameObject> surface = Place("Coin", 30);
    // Put into the list by hand and placed far ahead, so that the coin is on the list without
    // having to come within the magnet's reach.
    magnet().coins.push_back(&surface->transform());
    Touch("Mask");
    SailImmune(0.5f);
    EXPECT_FALSE(surface) << "gone when the boat went under";
    Ref<GameObject> deep = Place("UWCoin", 30);
    magnet().coins.push_back(&deep->transform());
    ASSERT_GE(SailUntil([&] { return !uw().dive; }, 20), 0);
    SailImmune(0.05f);
    EXPECT_FALSE(deep) << "gone when the boat came up";
}

TEST_F(PowerUpsTest, TheShieldsClockStandsStillUnderWater) {
    Boot();
    dd().bubbleHave = 2;
    dd().maskDuration = 0;
    StartRun();
    pUps().Bubble();
    SailImmune(2);
    float before = bars().NormalizedTime(0);
    Touch("Mask");
    SailImmune(1);
    EXPECT_TRUE(Open(pUps().balloon)) << "still up";
    EXPECT_FALSE(pUps().balloon->GetComponent<SpriteRenderer>()->enabled()) << "but unseen";
    ASSERT_GE(SailUntil([&] { return !uw().dive; }, 20), 0);
    // The tolerance is what two frames take of the 8 second shield phase: 2 / 60 / 8, about 0.004.
    // The second and more spent under water would shift it by over 0.125.
    EXPECT_NEAR(bars().NormalizedTime(0), before, 2.0f / 60 / 8) << "within a frame of where it stood";
    EXPECT_TRUE(pUps().balloon->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(bars().GetFloat("Bubble"), 1);
}

TEST_F(PowerUpsTest, AShieldRaisedUnderWaterStartsHiddenAndFrozen) {
    Boot();
    dd().bubbleHave = 1;
    StartRun();
    Touch("Mask");
    SailImmune(1);
    pUps().Bubble();
    EXPECT_TRUE(Open(pUps().balloon));
    EXPECT_FALSE(pUps().balloon->GetComponent<SpriteRenderer>()->enabled());
    // This parameter is the bar's speed: 0 holds the shield's clock under water, 1 lets it run.
    EXPECT_EQ(bars().GetFloat("Bubble"), 0);
    SailImmune(1);
    EXPECT_EQ(bars().NormalizedTime(0), 0);
}

TEST_F(PowerUpsTest, TheCometLandsBlinkingAtItsRealSpeed) {
    Boot();
    dd().cometHave = 1;
    StartRun();
    pUps().Comet();
    EXPECT_TRUE(Open(uw().underwater));
    ASSERT_GE(SailUntil([&] { return !uw().dive; }, 20), 0) << "the comet never landed";
    EXPECT_EQ(pc().speed, pc().stabilizedSpeed);
    // Matches the landing speed in the first row of the flight table in the three comets test.
    EXPECT_EQ(pc().stabilizedSpeed, 7) << "the first comet's landing speed";
    EXPECT_FALSE(pc().comet);
    EXPECT_TRUE(pc().accelerate);
    EXPECT_TRUE(boatAnim().IsInState(1, "Blinking")) << "immune for a while after landing";
}

TEST_F(PowerUpsTest, AnotherMagnetOrX2WhileItsBarShowsRefillsIt) {
    Boot();
    StartRun();
    dd().magnetDuration = dd().x2Duration = 6;
    Touch("Magnet");
    Touch("X2");
    SailImmune(3);
    // 3 of 28 seconds is 0.107, clearly apart from the under 0.01 expected after the refill.
    ASSERT_GT(bars().NormalizedTime(6), 0.1f);
    Touch("Magnet");
    Touch("X2");
    EXPECT_LT(bars().NormalizedTime(6), 0.01f);
    EXPECT_LT(bars().NormalizedTime(7), 0.01f);
    // A second X2 refills the time but does not double again to 4.
    EXPECT_EQ(pc().x2, 2);
    EXPECT_EQ(Events(132), 2);
    EXPECT_EQ(Events(133), 2);
    // One event for each of the four pickups, refills included.
    EXPECT_EQ(Events(135), 4);
}

} // namespace
