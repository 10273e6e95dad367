// The autopilot plays the real game through the finger's input path: an expert lasts, a beginner
// does not, and both go from run to run on their own through the results' buttons.

#include "bot/Autopilot.h"
#include "../support/GameFixture.h"
#include "run/PowerUps.h"
#include "ui/Panels.h"
#include "ui/Pause.h"

#include <algorithm>

namespace {

class AutopilotTest : public GameTest {
protected:
    game::Autopilot& Start(const char* level, std::uint64_t seed) {
        Boot();
        platform::GameObject* host = engine.world().CreateObject("Autopilot");
        engine.world().MarkPersistent(*host);
        auto* bot = host->AddComponent<game::Autopilot>();
        bot->SetLevel(*game::FindAutopilotLevel(level), seed);
        return *bot;
    }
    // Plays until `runs` runs have reached the results, at most `limitSeconds` of game time.
    void PlayRuns(const game::Autopilot& bot, int runs, float limitSeconds) {
        for (int frame = 0; frame < limitSeconds * 60 && bot.stats().runsFinished < runs; ++frame)
            Frames(1);
    }
};

TEST_F(AutopilotTest, AnExpertSailsThreeMinutesWithoutACrash) {
    game::Autopilot& bot = Start("expert", 1);
    Seconds(185);
    EXPECT_EQ(bot.stats().runsStarted, 1);
    EXPECT_EQ(bot.stats().crashes, 0);
    EXPECT_TRUE(pc().live);
    EXPECT_GT(Events(4), 20) << "it changes lanes by swiping";
    EXPECT_GT(pc().coin, 0);
}

TEST_F(AutopilotTest, ABeginnerCrashesWithinAMinuteOnMedianAndPlaysOn) {
    game::Autopilot& bot = Start("beginner", 2);
    PlayRuns(bot, 3, 400);
    ASSERT_EQ(bot.stats().runsFinished, 3) << "the results' play button starts the next run";
    std::vector<float> seconds = bot.stats().firstCrashSeconds;
    ASSERT_EQ(seconds.size(), 3u);
    std::sort(seconds.begin(), seconds.end());
    EXPECT_LT(seconds[1], 60);
    EXPECT_GE(bot.stats().crashes, 3);
    int counted = 0;
    for (auto [segment, deaths] : bot.stats().deathsBySegment)
        counted += deaths;
    EXPECT_EQ(counted, bot.stats().crashes);
}

TEST_F(AutopilotTest, NeverAsksForAPowerUpItHasNot) {
    // Out of every carried power-up, though it has used comets and rockets before (their bars
    // show): a beginner often sees no way through, and must not open a need panel then.
    game::Autopilot& bot = Start("beginner", 4);
    dd().bubbleHave = dd().cometHave = dd().rocketHave = 0;
    dd().cometEverUsed = dd().rocketEverUsed = true;
    for (int frame = 0; frame < 300 * 60 && bot.stats().runsFinished < 3; ++frame) {
        Frames(1);
        game::Panels& panels = *scripts().panels;
        for (auto* panel : {&panels.needBubblesPanel, &panels.needCometsPanel, &panels.needRocketsPanel})
            ASSERT_FALSE((*panel)->activeSelf()) << "a need panel opened at frame " << frame;
    }
    EXPECT_EQ(bot.stats().runsFinished, 3);
    EXPECT_GE(bot.stats().crashes, 3) << "it met hazards it could not pass";
}

TEST_F(AutopilotTest, ClosesAPanelThatStopsTheRunByItsButton) {
    using Open = void (*)(game::Scripts&);
    struct Case {
        const char* name;
        Open open;
        platform::Ref<platform::GameObject> game::Panels::*panel;
    };
    const Case cases[] = {
        {"need bubbles", [](game::Scripts& s) { s.pUps->Bubble(); }, &game::Panels::needBubblesPanel},
        {"need comets", [](game::Scripts& s) { s.pUps->Comet(); }, &game::Panels::needCometsPanel},
        {"need rockets", [](game::Scripts& s) { s.pUps->Rocket(); }, &game::Panels::needRocketsPanel},
        {"pause", [](game::Scripts& s) { s.pause->PausePanel(); }, &game::Panels::pausePanel},
    };
    // One run: each panel in turn opens over it, and the autopilot closes it.
    game::Autopilot& bot = Start("expert", 6);
    dd().bubbleHave = dd().cometHave = dd().rocketHave = 0;
    Seconds(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pc().playing);
        c.open(scripts());
        Frames(2);
        ASSERT_TRUE(((*scripts().panels).*c.panel)->activeSelf());
        ASSERT_FALSE(pc().playing);
        Seconds(4);
        EXPECT_FALSE(((*scripts().panels).*c.panel)->activeSelf());
        EXPECT_TRUE(pc().playing) << "the run goes on";
        Seconds(2);
    }
    EXPECT_EQ(bot.stats().runsStarted, 1);
    EXPECT_EQ(bot.stats().crashes, 0);
}

TEST_F(AutopilotTest, LevelsAreNamed) {
    EXPECT_NE(game::FindAutopilotLevel("beginner"), nullptr);
    EXPECT_NE(game::FindAutopilotLevel("expert"), nullptr);
    EXPECT_EQ(game::FindAutopilotLevel("Expert"), nullptr);
    EXPECT_LT(game::FindAutopilotLevel("expert")->reactionSeconds,
              game::FindAutopilotLevel("beginner")->reactionSeconds);
}

} // namespace
