// The soak's hang check judges the game itself: a run kept stuck on purpose is reported with its
// seed, run and screen, and the soak goes on; a soak the autopilot plays through reports none.

#include "bot/Soak.h"
#include "../support/GameFixture.h"
#include "run/PowerUps.h"

#include <string>

namespace {

class SoakTest : public GameTest {
protected:
    game::SoakReport Soak(int runs, const std::function<void()>& meddle) {
        Boot();
        return game::RunSoak(
            engine.world(), runs, *game::FindAutopilotLevel("beginner"), 9,
            [&] {
                Frames(1);
                meddle();
            },
            30);
    }
};

TEST_F(SoakTest, ARunKeptStuckIsReportedAndTheSoakGoesOn) {
    // Five seconds into the first run, the autopilot lets go and the need-comets panel opens:
    // nobody closes it, the run stands paused. After the hang the autopilot plays again.
    bool stuck = false, released = false;
    double stuckAt = 0, frames = 0;
    game::SoakReport report = Soak(3, [&] {
        frames += 1.0 / 60;
        game::Autopilot* bot = engine.world().FindObjectOfType<game::Autopilot>();
        if (!stuck && bot->RunSeconds() > 5) {
            stuck = true;
            stuckAt = frames;
            bot->enabled = false;
            dd().cometHave = 0;
            scripts().pUps->Comet();
        } else if (stuck && !released && !pc().started) {
            released = true; // the soak gave the run up and loaded the main scene afresh
            bot->enabled = true;
        }
    });
    EXPECT_TRUE(released);
    EXPECT_EQ(report.hangs, 1);
    ASSERT_EQ(report.hangList.size(), 1u);
    const game::SoakHang& hang = report.hangList[0];
    EXPECT_EQ(hang.seed, 9u);
    EXPECT_EQ(hang.run, 1);
    EXPECT_EQ(hang.screen, "Marlune: needCometsPanel");
    EXPECT_GE(hang.gameSecond - stuckAt, game::kSoakHangSeconds - 1);
    EXPECT_LE(hang.gameSecond - stuckAt, game::kSoakHangSeconds + 2) << "seen within the bound";
    EXPECT_EQ(report.runsCompleted, 2) << "the soak went on with the next runs";
}

TEST_F(SoakTest, APlayedSoakHasNoHang) {
    // Out of carried power-ups: the runs end in crashes and continue offers, never in a hang.
    bool emptied = false;
    game::SoakReport report = Soak(3, [&] {
        if (!emptied) {
            emptied = true;
            dd().bubbleHave = dd().cometHave = dd().rocketHave = 0;
            dd().cometEverUsed = dd().rocketEverUsed = true;
        }
    });
    EXPECT_EQ(report.hangs, 0);
    EXPECT_EQ(report.runsCompleted, 3);
    EXPECT_GT(report.gameSeconds, 30);
}

} // namespace
