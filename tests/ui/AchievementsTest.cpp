/*
 * Drives the results panel that opens after a run, in the real scene with a recording audio
 * backend. A test sets the saved totals through dd(), fakes a finished run, opens the panel and
 * then steps frames to watch the texts, animations, sounds and reloads that follow. Totals must be
 * set before the panel opens, because opening it adds the coins and compares the final score with
 * the best. What dd() holds outlives a scene reload, while pc(), panels() and achi() then belong
 * to the new scene.
 */
#include "ui/Achievements.h"
#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/TapToPlay.h"
#include "tests/support/TestEngine.h"
#include "ui/Boost.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using game::Achievements;
using game::DontDestroy;
using game::PlayerController;
using game::Scripts;

namespace test {

// Stands in for a boosts entry: counts the refreshes it is asked for by name.
class BoostEntry : public Component {
    PLATFORM_COMPONENT(BoostEntry)
public:
    int singles = 0;
    int upgrades = 0;
    void WriteSingle() { ++singles; }
    void FillUpgrade() { ++upgrades; }
    // Registers the two counters' methods as operations under the names the results call, so that
    // a refresh requested by name reaches them.
    static void Describe(TypeBuilder<BoostEntry>& t) {
        t.PLATFORM_FIELD(singles)
            .PLATFORM_FIELD(upgrades)
            .PLATFORM_OPERATION(WriteSingle)
            .PLATFORM_OPERATION(FillUpgrade);
    }
};

PLATFORM_REGISTER(BoostEntry)

} // namespace test

namespace {

// Adds to the booted game a way to end a run with chosen numbers, without having to play or crash
// one.
class Results : public GameTest {
protected:
    void SetUp() override { Boot(); }

    // A run that has ended with this score and these coins, as the crash leaves it.
    void FinishRun(int score, int coin) {
        // The run is really started and given some frames, so that the panel opens over a scene in
        // its running state. The flags are then cleared by hand.
        pc().Go();
        Frames(30);
        pc().live = false;
        pc().forward = false;
        pc().playing = false;
        // Score and coins are written after the frames, so that nothing the run counted by itself
        // can alter them.
        pc().score = score;
        pc().coin = coin;
    }
    // A finished run whose results open now.
    void OpenResults(int score, int coin) {
        FinishRun(score, coin);
        achi().AchievementsPanel();
    }

    // Reads the label back as a number; std::stoi throws if the text does not start with one,
    // which fails the test.
    int Shown(const Ref<Text>& text) { return std::stoi(text->text); }
    RecordingAudioBackend& sounds() { return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()); }

    Achievements& achi() { return *scripts().achi; }
    game::Panels& panels() { return *scripts().panels; }
};

TEST_F(Results, ScoreAndCoinsRollUpForHalfASecondOneSecondAfterOpening) {
    dd().totalCoin = 500;
    dd().totalGold = 40;
    OpenResults(1200, 35);

    EXPECT_TRUE(panels().achievementsPanel->activeSelf());
    EXPECT_FALSE(pc().started);
    EXPECT_EQ(dd().totalCoin, 535);
    EXPECT_EQ(dd().oldTotalCoin, 500);
    EXPECT_EQ(dd().oldTotalGold, 40);
    // Each coin is worth two points: 1200 + 2 * 35 = 1270.
    EXPECT_EQ(achi().targetScore, 1270);
    EXPECT_EQ(achi().scoreText->text, "1200");
    EXPECT_EQ(achi().coinText->text, "0") << "the scene's text until the roll-up";

    // Stops one frame short of the second, so the first frame of the loop below is the one on
    // which the roll-up may begin.
    Frames(59);
    EXPECT_EQ(achi().scoreText->text, "1200");
    EXPECT_EQ(achi().coinText->text, "0");
    // Here a tRegulate of 1 or more means that no roll-up is running, and a value below 1 that one
    // is under way.
    EXPECT_GE(dd().tRegulate, 1) << "the totals bar waits for the same second";

    std::vector<int> scores, coins;
    // The roll-up takes 30 frames, and the two extra ones make sure that the last samples are
    // final values. Sample 15 falls about halfway, where both numbers must lie strictly between
    // their ends.
    for (int i = 0; i < 32; ++i) {
        Frames(1);
        scores.push_back(Shown(achi().scoreText));
        coins.push_back(Shown(achi().coinText));
    }
    // The totals bar began with the card but runs longer: it is still counting now that the card
    // has finished. The further second below lets it end.
    EXPECT_LT(dd().tRegulate, 1) << "the totals bar counts too";
    for (size_t i = 1; i < scores.size(); ++i) {
        EXPECT_GE(scores[i], scores[i - 1]);
        EXPECT_GE(coins[i], coins[i - 1]);
    }
    EXPECT_GT(scores[15], 1200);
    EXPECT_LT(scores[15], 1270);
    EXPECT_GT(coins[15], 0);
    EXPECT_LT(coins[15], 35);
    EXPECT_EQ(scores.back(), 1270);
    EXPECT_EQ(coins.back(), 35);
    EXPECT_GE(achi().tRegulate, 1);
    Seconds(1);
    EXPECT_EQ(achi().scoreText->text, "1270");
    EXPECT_EQ(achi().coinText->text, "35");
    EXPECT_EQ(pc().totalCoinText->text, "535") << "the totals bar ends on the new total";
}

// A best score, a run and whether the run beats it. What counts is the final score with the coins
// in it, not the bare score.
struct HighScoreCase {
    int highScore, score, coin;
    bool celebrated;
};

void PrintTo(const HighScoreCase& c, std::ostream* os) {
    *os << "best " << c.highScore << ", score " << c.score << ", coins " << c.coin;
}

class HighScore : public Results, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(HighScore, OnlyAFinalScoreAboveTheBestIsCelebrated) {
    const HighScoreCase c = GetParam();
    dd().highScore = c.highScore;
    // Counted beforehand and subtracted later, so that cues from before the panel opened do not
    // matter.
    int cues = sounds().Count("UI", "NewHighScore");
    OpenResults(c.score, c.coin);
    Frames(2);

    // A beaten best is replaced by the final score, coins included; otherwise it must stay exactly
    // as it was.
    EXPECT_EQ(dd().highScore, c.celebrated ? c.score + 2 * c.coin : c.highScore);
    EXPECT_EQ(sounds().Count("UI", "NewHighScore") - cues, c.celebrated ? 1 : 0);
    EXPECT_EQ(Events(1), c.celebrated ? 1 : 0);
    EXPECT_EQ(pc().highScoreText->text, std::to_string(dd().highScore))
        << "the totals bar shows the best at once";
    EXPECT_EQ(Count("Celebration"), c.celebrated ? 1 : 0);
    if (GameObject* celebration = Root("Celebration")) {
        Vec3 at = Camera::Main(engine)->WorldToViewportPoint(celebration->transform().position());
        EXPECT_NEAR(at.x, 1.1f, 1e-3f);
        EXPECT_NEAR(at.y, 0.825f, 1e-3f);
        EXPECT_EQ(celebration->transform().rotation(), 0);
    }
}

// The second case passes only thanks to its coins: 1200 alone is below 1269, but 1200 + 70 makes
// 1270. A run of 0 against a best of 0 is a tie and stays quiet, like the first case.
INSTANTIATE_TEST_SUITE_P(Cases, HighScore,
                         ::testing::Values(HighScoreCase{1270, 1200, 35, false}, // equal is not better
                                           HighScoreCase{1269, 1200, 35, true},
                                           HighScoreCase{0, 1200, 35, true}, HighScoreCase{0, 0, 0, false},
                                           HighScoreCase{5000, 4999, 0, false}));

// The totals bar above the results reads as clearly as the card: it is drawn over the results'
// dimming backdrop, not under it.
TEST_F(Results, TheTotalsBarIsDrawnOverTheResultsBackdrop) {
    OpenResults(1200, 35);
    pc().overallBar->SetActive(true); // as the end of a real run shows it
    Frames(2);
    // A -1 means not met, so the asserts below also catch a backdrop or a bar that is not drawn at
    // all.
    int order = 0, backdrop = -1, totals = -1;
    engine.eventSystem().ForEachDrawable([&](const platform::UiDrawItem& item) {
        // The backdrop is the item drawn by the panel object itself. For the bar the first item
        // found beneath it is kept, so its lowest part must already lie above the backdrop.
        if (item.object == panels().achievementsPanel.Get())
            backdrop = order;
        else if (totals < 0 && item.object->transform().IsChildOf(pc().overallBar->transform()))
            totals = order;
        // Counts each item, matching or not, so that the two positions compare by draw order.
        ++order;
    });
    ASSERT_GE(backdrop, 0);
    ASSERT_GE(totals, 0);
    EXPECT_GT(totals, backdrop);
}

TEST_F(Results, ARunWithoutCoinsShowsItsScoreAtOnceAndRollsNothing) {
    dd().totalCoin = 80;
    OpenResults(900, 0);
    // With no coins the target equals the score, 900 + 2 * 0, so there is nothing to roll and
    // neither roll-up may be scheduled.
    EXPECT_FALSE(achi().IsInvoking("Regulate"));
    EXPECT_FALSE(dd().IsInvoking("Regulate"));
    // Well past the one second of delay and the half second of rolling, so a roll-up started by
    // mistake would have changed the texts or made its sound by now.
    Seconds(2);
    EXPECT_EQ(achi().scoreText->text, "900");
    EXPECT_EQ(achi().coinText->text, "0");
    EXPECT_EQ(achi().tRegulate, 1);
    EXPECT_GE(dd().tRegulate, 1);
    EXPECT_EQ(dd().totalCoin, 80);
    EXPECT_EQ(sounds().Count("UI", "Regulate"), 0);
}

TEST_F(Results, AStormStillRagingStopsAndTheMusicComesBack) {
    GameObject* stormObject = Instantiate(engine.resources().Load<Template>("Storm/Storm"));
    ASSERT_NE(stormObject, nullptr);
    auto* stormAnim = stormObject->GetComponent<Animator>();
    stormAnim->SetEnabled(true);
    FinishRun(300, 2);
    pc().storm = true;
    pc().stormTransform = &stormObject->transform();
    scripts().aud->StormPlay();
    // The music is put into its stopped state by hand, so that finding it playing at the end is
    // the panel's doing.
    dd().anim->Play("Music Stop", 1, 0);
    Frames(2);
    // The storm must really be sounding first, or its silence at the end would prove nothing.
    ASSERT_TRUE(scripts().aud->storm->isPlaying());

    achi().AchievementsPanel();
    Frames(2);
    EXPECT_FALSE(pc().storm);
    EXPECT_EQ(scripts().aud->anim->CurrentStateName(2), "Storm Stop");
    EXPECT_EQ(scripts().aud->anim->CurrentStateName(0), "Chirping Play");
    EXPECT_EQ(dd().anim->CurrentStateName(1), "Music Play");
    EXPECT_EQ(stormAnim->CurrentStateName(1), "Hide");
    EXPECT_FALSE(scripts().aud->storm->isPlaying());
}

TEST_F(Results, BackKeyGoesHomeToTheStartScreen) {
    OpenResults(400, 3);
    // The flag that makes a reloaded scene start a run at once. It is set here so that finding it
    // false shows that going home cleared it.
    dd().go = true;
    engine.input().QueueKeyDown(Key::Escape);
    Frames(1);
    ASSERT_EQ(engine.scenes().activeSceneName(), "Marlune");
    EXPECT_FALSE(dd().go);
    // The old scene's controller held 400, so a score of 0 shows that pc() now finds a new one.
    EXPECT_EQ(pc().score, 0) << "a new scene";
    Frames(1);
    EXPECT_FALSE(pc().started);
    EXPECT_TRUE(panels().tapToPlayPanel->activeSelf());
    EXPECT_FALSE(panels().achievementsPanel->activeSelf());
    EXPECT_TRUE(scripts().ttp->IsInvoking("Animals"));
    // The total lives on across the reload, so adding the coins a second time would show 6 here.
    EXPECT_EQ(dd().totalCoin, 3) << "the coins were added once";
}

TEST_F(Results, BackKeyLeavesTheResultsAloneUnderAnotherPanelAndOutsideThem) {
    engine.input().QueueKeyDown(Key::Escape);
    // A marker value: had the key reloaded the scene, a new controller would have replaced this
    // one and the 9 would be gone.
    pc().coin = 9;
    Frames(1);
    EXPECT_EQ(pc().coin, 9) << "no results open: not ours";

    OpenResults(400, 3);
    // An empty object is enough to stand in for the open panel, as what matters to the key is that
    // a boosts panel is showing over the results.
    GameObject* boosts = engine.world().CreateObject("Boosts");
    panels().boostsPanel = boosts;
    engine.input().QueueKeyDown(Key::Escape);
    Frames(1);
    EXPECT_EQ(pc().score, 400) << "the boosts panel over the results goes first";
    EXPECT_TRUE(panels().achievementsPanel->activeSelf());
}

TEST_F(Results, PlayStartsARunOnTheFirstFrameOfTheReloadedScene) {
    OpenResults(400, 3);
    achi().Play();
    // The first frame loads the scene, and the second lets its scripts start and act on the flag.
    // Home needs the same two frames before the start screen can be checked.
    Frames(1);
    EXPECT_TRUE(dd().go);
    EXPECT_FALSE(pc().started) << "loaded, not yet started";
    Frames(1);
    EXPECT_TRUE(pc().started);
    EXPECT_TRUE(pc().playing);
    EXPECT_FALSE(panels().tapToPlayPanel->activeSelf());
    EXPECT_FALSE(panels().achievementsPanel->activeSelf());
    EXPECT_FALSE(scripts().ttp->IsInvoking("Animals"));
}

TEST_F(Results, ThePanelShowsTheScoreAndCoinsAndItsButtonsCallTheResults) {
    Transform& card = *panels().achievementsPanel->transform().Find("Card");
    EXPECT_EQ(achi().scoreText.Get(), card.Find("Score")->gameObject().GetComponent<Text>());
    EXPECT_EQ(achi().coinText.Get(), card.Find("Coins")->gameObject().GetComponent<Text>());
    for (const char* name : {"Home", "Play", "Boosts"}) {
        Transform* at = card.Find(name);
        ASSERT_NE(at, nullptr) << name;
        auto* button = at->gameObject().GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        // Each button carries the name of the method it calls, so the child's name, the operation
        // and the method must stay the same word. CheckBinding confirms that the target really
        // offers it.
        EXPECT_EQ(button->target.Get(), &achi()) << name;
        EXPECT_EQ(button->operation, name);
        std::string error;
        EXPECT_TRUE(button->CheckBinding(error)) << name << ": " << error;
    }
    OpenResults(400, 3);
    dd().go = true;
    // Clicked instead of calling Home directly, so that the binding checked above is also carried
    // out.
    card.Find("Home")->gameObject().GetComponent<Button>()->Click();
    Frames(2);
    EXPECT_FALSE(dd().go);
    EXPECT_FALSE(pc().started);
    EXPECT_TRUE(panels().tapToPlayPanel->activeSelf());
}

TEST_F(Results, BoostsShowsItsPanelAndRefreshesEveryEntry) {
    OpenResults(400, 3);
    // The scene's own panel and entries set aside: probes in their place count the refreshes.
    panels().boostsPanel = nullptr;
    achi().singleUse.clear();
    achi().upgrades.clear();
    // With no panel assigned the call must return without closing the results or failing on the
    // null.
    achi().Boosts();
    EXPECT_TRUE(panels().achievementsPanel->activeSelf()) << "without a boosts panel nothing changes";

    GameObject* boosts = engine.world().CreateObject("Boosts");
    // Hidden first, so that finding it active shows that Boosts opened it.
    boosts->SetActive(false);
    panels().boostsPanel = boosts;
    std::vector<test::BoostEntry*> single, upgrade;
    for (int i = 0; i < 3; ++i) {
        single.push_back(boosts->AddComponent<test::BoostEntry>());
        upgrade.push_back(boosts->AddComponent<test::BoostEntry>());
        achi().singleUse.push_back(single.back());
        achi().upgrades.push_back(upgrade.back());
    }
    achi().Boosts();
    EXPECT_TRUE(boosts->activeSelf());
    EXPECT_TRUE(panels().achievementsPanel->activeSelf());
    // Asks for the single-use entries alone. Boosts has already refreshed both lists once, so the
    // single-use probes reach 2 while the upgrade probes stay at 1.
    achi().Enable(1, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(single[i]->singles, 2);
        // The crossed counts stay at 0: each list is refreshed by its own operation and not by the
        // other's.
        EXPECT_EQ(single[i]->upgrades, 0);
        EXPECT_EQ(upgrade[i]->upgrades, 1);
        EXPECT_EQ(upgrade[i]->singles, 0);
    }
}

TEST_F(Results, TheScenesBoostsPanelShowsTheStocksAndLevelPrices) {
    // Set before the panel opens, since the entries write their texts when Boosts refreshes them.
    dd().cometHave = 4;
    dd().magnetDuration = 2;
    OpenResults(400, 3);
    achi().Boosts();
    ASSERT_TRUE(panels().boostsPanel->activeSelf());
    // The lists hold the entries in scene order, and the comet and the magnet are each second in
    // theirs. An entry of another type gives null, which the assert below catches before it is
    // used.
    auto* comet = dynamic_cast<game::Boost*>(achi().singleUse[1].Get());
    auto* magnet = dynamic_cast<game::Boost*>(achi().upgrades[1].Get());
    ASSERT_TRUE(comet && magnet);
    EXPECT_EQ(comet->youHaveText->text, "4");
    EXPECT_EQ(magnet->priceUpgrade[0]->text, "3000");
    EXPECT_EQ(magnet->priceUpgrade[1]->text, "3000");
    panels().Close(panels().boostsPanel.Get());
    EXPECT_FALSE(panels().boostsPanel->activeSelf());
}

} // namespace
