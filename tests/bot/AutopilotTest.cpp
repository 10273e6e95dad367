// The autopilot plays the real game through the finger's input path: an expert lasts, a beginner
// does not, and both go from run to run on their own through the results' buttons.

#include "bot/Autopilot.h"
#include "../support/GameFixture.h"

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

TEST_F(AutopilotTest, LevelsAreNamed) {
    EXPECT_NE(game::FindAutopilotLevel("beginner"), nullptr);
    EXPECT_NE(game::FindAutopilotLevel("expert"), nullptr);
    EXPECT_EQ(game::FindAutopilotLevel("Expert"), nullptr);
    EXPECT_LT(game::FindAutopilotLevel("expert")->reactionSeconds,
              game::FindAutopilotLevel("beginner")->reactionSeconds);
}

} // namespace
