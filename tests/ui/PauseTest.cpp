// Pausing a run and resuming it: the countdown on the pause panel, the ramp back to full speed,
// the sounds that go on while paused, and the application going to the background.
#include "ui/Pause.h"

#include "core/Audio.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/system/Calendar.h"
#include "platform/system/Result.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Daily.h"
#include "run/Resume.h"
#include "ui/Panels.h"
#include "ui/PauseAnimation.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Every test begins one second into a live run, so a pause has moving time, a moving boat and
// playing sounds to stop. The small accessors look their object up again on each call.
class PauseTest : public GameTest {
protected:
    void SetUp() override {
        Boot();
        dd().go = true;
        pc().Go();
        Seconds(1);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test checks
        // a pause on a run that never started.
        ASSERT_TRUE(pc().playing);
    }
    game::Pause& pause() { return *scripts().pause; }
    game::Resume& resume() { return *scripts().resume; }
    float scale() { return engine.time().timeScale(); }
    const std::string& timer() { return pause().timer->text; }
    RecordingAudioBackend& recorded() {
        // Casting to a reference throws if the engine runs on another backend, so a wrong setup
        // fails at once.
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend());
    }
};

TEST_F(PauseTest, TheCountdownToMidnightTicksInRealTimeWhileTheGameStandsStill) {
    // Midnight is 1 h 0 min 30 s after 22:59:30, which gives the first text below.
    engine.calendar().Set(LocalDateTime::Parse("2026-12-21T22:59:30").value);
    pause().PausePanel();
    EXPECT_EQ(timer(), "1h 0m 30s") << "the first text is written at once";
    const float gameTime = engine.time().time();
    const float boatY = pc().transform().position().y;

    Seconds(0.5f);
    // Blanking the label makes a rewrite visible. At 0.9 s it must still be blank, and at 1.05 s
    // the first tick has written 29 s.
    pause().timer->text = "";
    Seconds(0.4f);
    EXPECT_EQ(timer(), "") << "the text is rewritten once a second, not every frame";
    Seconds(0.15f);
    EXPECT_EQ(timer(), "1h 0m 29s");
    // The comparison is exact on purpose: over a second of real waiting must add nothing to game
    // time.
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(pc().transform().position().y, boatY);
    EXPECT_FALSE(pc().playing);
    EXPECT_TRUE(scripts().panels->pausePanel->activeSelf());
    EXPECT_FALSE(pc().runBar->activeSelf());
    EXPECT_TRUE(pc().overallBar->activeSelf());
}

TEST_F(PauseTest, ResumingStopsTheCountdownAndRampsToFullSpeedInTwoRealSeconds) {
    pause().PausePanel();
    Seconds(3);
    pause().Resume();
    EXPECT_TRUE(pc().playing);
    EXPECT_FALSE(scripts().panels->pausePanel->activeSelf());
    EXPECT_FALSE(pc().overallBar->activeSelf());
    EXPECT_TRUE(pc().runBar->activeSelf());
    EXPECT_FALSE(engine.audio().listenerPaused());
    // A countdown still running would fill this blank within a second; the last check comes 2.05 s
    // later.
    pause().timer->text = "";

    Seconds(1);
    // The ramp is linear, so one of its two seconds gives 0.5. The tolerance allows for whole
    // frames, while the end value further down must be exactly 1.
    EXPECT_NEAR(scale(), 0.5f, 0.01f);
    EXPECT_TRUE(resume().speedUp);
    Seconds(1.05f);
    EXPECT_EQ(scale(), 1);
    EXPECT_FALSE(resume().speedUp);
    EXPECT_EQ(timer(), "") << "the countdown stopped with the resume";
}

TEST_F(PauseTest, APauseDuringTheRampStopsItAndTheNextResumeStartsFromStandstill) {
    pause().PausePanel();
    pause().Resume();
    Seconds(0.5f);
    EXPECT_NEAR(scale(), 0.25f, 0.01f);
    pause().PausePanel();
    EXPECT_FALSE(resume().speedUp);
    // A ramp left running would lift the scale above 0 during this second.
    Seconds(1);
    EXPECT_EQ(scale(), 0);
    pause().Resume();
    Seconds(1);
    // Half speed shows a fresh ramp from 0. One that carried on from the interrupted 0.25 would
    // stand near 0.75 by now.
    EXPECT_NEAR(scale(), 0.5f, 0.01f);
}

TEST_F(PauseTest, WhilePausedTheInterfaceAndTheMusicSoundAndTheSeaIsSilent) {
    game::Audio& aud = *scripts().aud;
    aud.WavesPlay();
    aud.StormPlay();
    // The loops get a frame before the pause, because the checks below want them held in the
    // middle of playing.
    Frames(1);
    pause().PausePanel();
    aud.Button();
    aud.Bar();
    aud.Splash();
    aud.Lightning();
    dd().NextMusic();
    Frames(2);
    RecordingAudioBackend& rec = recorded();
    // Sounds requested during the pause divide by their source: those on UI are heard from the
    // start, while those on Game and Storm begin paused.
    EXPECT_EQ(rec.Last("UI", aud.bar->name)->atStart, Audibility::Heard);
    EXPECT_FALSE(rec.Last("UI")->paused);
    EXPECT_EQ(rec.Last("Game", aud.splash->name)->atStart, Audibility::Paused);
    EXPECT_EQ(rec.Last("Storm", aud.lightning->name)->atStart, Audibility::Paused);
    const std::string music = dd().gameObject().name();
    ASSERT_NE(rec.Last(music), nullptr);
    EXPECT_TRUE(rec.Last(music)->heard());
    EXPECT_FALSE(rec.Last(music)->paused);
    for (const char* loop : {"Chirping", "Waves", "Storm"}) {
        SCOPED_TRACE(loop);
        const RecordedVoice* voice = rec.Last(loop, loop);
        ASSERT_NE(voice, nullptr);
        // Sounding and paused together mean the voice is held, not stopped, so it can carry on
        // after the resume.
        EXPECT_TRUE(voice->sounding);
        EXPECT_TRUE(voice->paused);
    }
    pause().Resume();
    // Two frames are about 1/30 s of a two-second ramp, so the waves must return long before full
    // speed does.
    Frames(2);
    EXPECT_FALSE(rec.Last("Waves", "Waves")->paused);
}

TEST_F(PauseTest, GoingToTheBackgroundPausesARunAndSavesAndOnAMenuOnlySaves) {
    engine.calendar().Set(LocalDateTime::Parse("2026-12-21T23:00:00").value);
    // No frame runs before the checks, so the call itself has to stop the run, open the panel and
    // write the timer.
    engine.ApplicationPause(true);
    EXPECT_FALSE(pc().playing);
    EXPECT_EQ(scale(), 0);
    EXPECT_TRUE(engine.audio().listenerPaused());
    EXPECT_TRUE(scripts().panels->pausePanel->activeSelf());
    EXPECT_EQ(timer(), "1h 0m 0s");
    engine.ApplicationPause(false);
    Frames(5);
    EXPECT_TRUE(scripts().panels->pausePanel->activeSelf()) << "coming back stays paused";

    scripts().panels->Leave();
    Frames(2);
    // The second half is only meaningful off a run, since going to the background during one would
    // open the panel again.
    ASSERT_FALSE(pc().playing);
    engine.ApplicationPause(true);
    EXPECT_FALSE(scripts().panels->pausePanel->activeSelf());
    EXPECT_EQ(scale(), 1);
    EXPECT_FALSE(engine.audio().listenerPaused());
}

// The panel comes in on its own Animator in real time and freezes it at the end of the opening;
// the next pause plays the opening again.
TEST_F(PauseTest, ThePanelSlidesInAtTimeScaleZeroAndItsOpeningFreezesItself) {
    GameObject& panel = *scripts().panels->pausePanel;
    Animator& animator = *panel.GetComponent<Animator>();
    Transform& card = *panel.transform().Find("Card");
    Transform& mission = *panel.transform().Find("Mission");
    const auto backdrop = [&] { return panel.GetComponent<Image>()->color.a; };
    // The first opening ends by disabling its own animator, so a second pass is needed to show
    // that a new pause enables it and starts from the first frame.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first pause" : "second pause");
        pause().PausePanel();
        Frames(1);
        EXPECT_TRUE(animator.enabled());
        EXPECT_TRUE(animator.IsInState(0, "Open"));
        EXPECT_LT(card.localPosition().y, -500) << "the card rises from below";
        EXPECT_LT(mission.localScale().x, 0.6f) << "the mission card grows into place";
        EXPECT_LT(backdrop(), 0.2f);
        // These 0.6 s pass at time scale 0, so an animator driven by game time would still be on
        // its first frame.
        Seconds(0.6f);
        EXPECT_EQ(scale(), 0);
        EXPECT_FALSE(animator.enabled()) << "the opening's last event froze it";
        EXPECT_NEAR(card.localPosition().y, -480, 0.5f);
        EXPECT_NEAR(mission.localScale().x, 0.9f, 0.01f);
        EXPECT_NEAR(mission.localScale().y, 0.9f, 0.01f);
        EXPECT_NEAR(backdrop(), 0.62f, 0.01f);
        pause().Resume();
        // This outlasts the two-second ramp, so the second pass starts from full speed.
        Seconds(2.5f);
    }
}

// No booted game is needed here. The component is handed no reference, so Pause() has to find the
// Animator on its own object.
TEST(PauseAnimationTest, PauseHoldsTheAnimatorOnItsFrame) {
    TestEngine engine;
    GameObject* object = engine.world().CreateObject("Blink");
    auto* animator = object->AddComponent<Animator>();
    auto* pauser = object->AddComponent<game::PauseAnimation>();
    pauser->Pause();
    EXPECT_FALSE(animator->enabled());
}

TEST_F(PauseTest, TheWordRowShowsEveryLetterOfTodaysWordFoundOrNot) {
    const std::string word = scripts().daily->randWord;
    // With an empty word the letter loop below would check nothing and still pass.
    ASSERT_FALSE(word.empty());
    const Color found{1.0f, 0xCB / 255.0f, 0x3D / 255.0f, 1}, notYet{};
    // The second round also shows that the row is rebuilt: if the first round's letters stayed,
    // the child count would be twice the word's length plus one.
    for (int picked : {0, 2}) {
        SCOPED_TRACE(picked);
        dd().letterPicked = picked;
        pause().PausePanel();
        Seconds(0.5f);
        const Transform& row = pause().word->transform();
        ASSERT_EQ(row.childCount(), static_cast<int>(word.size()) + 1) << "the template and a letter each";
        EXPECT_FALSE(row.GetChild(0)->gameObject().activeSelf());
        // Child 0 is the hidden template, so letter p sits at child p + 1. With two letters
        // picked, p = 0 and 1 have the found colour and the rest the default one.
        for (int p = 0; p < static_cast<int>(word.size()); ++p) {
            const GameObject& letter = row.GetChild(p + 1)->gameObject();
            const auto* text = letter.GetComponent<Text>();
            EXPECT_TRUE(letter.activeInHierarchy());
            EXPECT_EQ(text->text, std::string(1, word[p]));
            EXPECT_EQ(text->color, p < picked ? found : notYet) << p;
        }
        pause().Resume();
        Seconds(2.1f);
    }
}

} // namespace
