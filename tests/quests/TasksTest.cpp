/*
 * These tests push mission tasks through every way they can advance: numeric event codes, live
 * runs, coin payments, watched videos and direct completion. A test first puts a table row and its
 * counters into the saved state behind dd(), then acts through Tasks, the bill, the menu or the
 * player. Results are read back from three places: the completion flags and progress in dd(), the
 * widgets of a mission card, and the list of animations the bars have played. Since dd() outlives
 * a scene reload, tests can check what a new scene keeps and what it clears.
 */
#include "quests/Tasks.h"
#include "core/Bars.h"
#include "core/Bill.h"
#include "core/NotEnough.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "quests/Chest.h"
#include "quests/Mission.h"
#include "quests/MissionTable.h"
#include "run/PowerUps.h"
#include "ui/MainMenu.h"
#include "ui/Missions.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using game::Reporter;
using game::TaskRow;
using game::Tasks;

namespace {

// The helpers write straight into saved state, so any row can be tested without playing up to it.
// They must run after SetUp has booted the game, because they reach everything through scripts(),
// dd() and pc().
class TasksTest : public GameTest {
protected:
    void SetUp() override {
        Boot();
        Seconds(4); // the first launch's bar has come and gone
    }

    Tasks& tasks() { return *scripts().tasks; }
    game::PowerUps& pUps() { return *scripts().pUps; }
    game::Bars& bars() { return *scripts().bars; }

    // Row `row` as the current mission, nothing done yet, all power-up bars hidden.
    void Current(int row, int number = 0) {
        // Row and mission number are set separately because the rows repeat while the number keeps
        // growing. Passing 0 means the first pass through the table, so Current(3) is mission 4,
        // while Current(28, 29) names both. Score, coins, multiplier, chest amount and bill amount
        // are left as they were, so a test that depends on them must set them itself.
        dd().currentMission = row;
        dd().missionNumber = number ? number : row + 1;
        dd().taskCompleted = {};
        dd().taskProgress = {};
        for (auto* bar : {&pUps().maskBar, &pUps().magnetBar, &pUps().x2Bar})
            (*bar)->SetActive(false);
    }
    // By code, as scripts report them.
    void Feed(int code, int times = 1) {
        for (int i = 0; i < times; ++i)
            tasks().MissionCode(code);
    }
    // Casting to int sends table events through the same MissionCode entry as raw codes, so both
    // overloads test one path.
    void Feed(game::MissionEvent event, int times = 1) { Feed(static_cast<int>(event), times); }
    std::array<bool, 3> Done() { return dd().taskCompleted; }
    // Comparing all three flags with this array proves two things at once: the given task is done
    // and its two neighbours are untouched.
    static std::array<bool, 3> Only(int task) {
        std::array<bool, 3> done{};
        done[task] = true;
        return done;
    }
    // A card made from the scene's template, as display `i`.
    game::Mission& Card(int i) {
        auto card = engine.resources().Load<Template>("UI/MissionCard");
        GameObject* copy =
            Instantiate(card, &pc().overallBar->transform().parent()->gameObject().transform());
        // PrintMission(i) draws on whatever mis[i] points to, so the copy has to be put in that
        // slot before anything is printed or refreshed.
        tasks().mis[i] = copy->GetComponent<game::Mission>();
        return *tasks().mis[i];
    }
};

// Every task of every row: its event, fed as often as the task needs under the reporter's
// conditions, completes that task on the last report and no other.
TEST_F(TasksTest, EveryTaskOfTheTableCompletesOnItsOwnEvent) {
    // Counts the tasks visited, so that the total at the end can show the loops really covered the
    // table.
    int tasksSeen = 0;
    for (int row = 0; row < game::kMissionRows; ++row)
        for (int i = 0; i < game::kTasksPerMission; ++i) {
            const TaskRow& task = game::MissionTableRow(row)[i];
            SCOPED_TRACE("row " + std::to_string(row) + ", task " + std::to_string(i) + ": " + task.text);
            ++tasksSeen;
            Current(row);
            // All rows run in one booted scene and Current leaves these two alone, so values from
            // the previous task would otherwise leak into Score and Exactly tasks.
            pc().score = 0;
            pc().coin = 0;
            // By default one report adds one, so the target is also the number of reports. The
            // cases below override this where a report adds more, or where it tests a value
            // instead of counting.
            int steps = task.target; // reports needed, the last one completing
            switch (task.reporter) {
            case Reporter::Collect:
                break;
            case Reporter::Score:
                // A Score task compares the run's score with the target when the event arrives.
                // One point short must fail, and the exact target must then pass on a single
                // report.
                pc().score = task.target - 1;
                Feed(task.event);
                EXPECT_EQ(Done(), (std::array<bool, 3>{})) << "one point short";
                pc().score = task.target;
                steps = 1;
                break;
            case Reporter::Point:
            case Reporter::PointX2:
                // Each report adds the multiplier, and 37 makes most totals miss the target
                // exactly, so reaching or passing it has to count as done.
                pc().multiplier = 37;
                if (task.reporter == Reporter::PointX2) {
                    Feed(task.event, 3);
                    EXPECT_EQ(dd().taskProgress[i], 0) << "points without the X2 bar";
                    pUps().x2Bar->SetActive(true);
                }
                // Division rounded up: for a target of 5000, 5036 / 37 gives 136 reports, since
                // 135 reach only 4995 and the 136th brings 5032.
                steps = (task.target + 36) / 37;
                break;
            case Reporter::Get:
                // A report adds the chest's amount, here 2, so the number of reports is half the
                // target rounded up: 3000 coins need 1500.
                scripts().chest->amount = 2;
                steps = (task.target + 1) / 2;
                break;
            case Reporter::CoinMagnet:
            case Reporter::CoinMask: {
                // Holds the bar this task requires; the opposite bar is shown first. The three
                // reports that follow must count nothing, which proves the task looks at its own
                // bar and not at just any active one.
                Ref<GameObject>& bar =
                    task.reporter == Reporter::CoinMagnet ? pUps().magnetBar : pUps().maskBar;
                (task.reporter == Reporter::CoinMagnet ? pUps().maskBar : pUps().magnetBar)->SetActive(true);
                Feed(task.event, 3);
                EXPECT_EQ(dd().taskProgress[i], 0) << "coins without its bar";
                bar->SetActive(true);
                break;
            }
            case Reporter::Spend:
                // Each report adds what the bill last spent. With 100 per report, a target of 5000
                // takes (5000 + 99) / 100 = 50 reports.
                scripts().bill->spent = 100;
                steps = (task.target + 99) / 100;
                break;
            case Reporter::Exactly:
                // Tries both neighbours of the target, 49 and 51 for a target of 50, so a
                // comparison by "at least" or "at most" would be caught.
                for (int coins : {task.target - 1, task.target + 1}) {
                    pc().coin = coins;
                    Feed(task.event);
                }
                EXPECT_EQ(Done(), (std::array<bool, 3>{})) << "one coin off";
                pc().coin = task.target;
                steps = 1;
                break;
            case Reporter::Beat:
                // This kind of task has no amount to reach: its target is 0 and a single report
                // completes it.
                EXPECT_EQ(task.target, 0);
                steps = 1;
                break;
            }
            // Stops one report before the end. When steps is 1 this feeds nothing, and the check
            // below then confirms that the setup alone completed nothing.
            Feed(task.event, steps - 1);
            EXPECT_EQ(Done(), (std::array<bool, 3>{})) << "done one report early";
            Feed(task.event);
            EXPECT_EQ(Done(), Only(i));
            // The value is taken as it stands instead of being compared with the target, because
            // reporters that only test a value need not count up to it. What matters is that five
            // more reports leave it alone.
            const int progress = dd().taskProgress[i];
            Feed(task.event, 5);
            EXPECT_EQ(dd().taskProgress[i], progress) << "reports after the task is done";
            EXPECT_EQ(dd().currentMission, row) << "one task does not complete the mission";
        }
    // 29 rows of three tasks. A changed table size fails here even if every remaining task passes.
    EXPECT_EQ(tasksSeen, 87);
}

TEST_F(TasksTest, EventsThatARowDoesNotCountChangeNothing) {
    for (int row = 0; row < game::kMissionRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        Current(row);
        std::set<int> counted;
        for (const TaskRow& task : game::MissionTableRow(row))
            counted.insert(static_cast<int>(task.event));
        // A set drops duplicates, so fewer than three entries means two tasks of the row share an
        // event. One report would then move both, and completing a task alone would be impossible.
        EXPECT_EQ(counted.size(), 3u) << "one event for two tasks";
        // Everything set so that a routed event would count.
        for (auto* bar : {&pUps().maskBar, &pUps().magnetBar, &pUps().x2Bar})
            (*bar)->SetActive(true);
        // These values are large enough to finish a task in a single report, so one wrongly routed
        // event is enough to show up in the flags.
        pc().score = 2000000;
        pc().multiplier = 1000;
        scripts().chest->amount = 1000;
        scripts().bill->spent = 100000;
        // Starting from 1 instead of 0 exposes an unwanted reset as well as an unwanted increase.
        dd().taskProgress = {1, 1, 1};
        for (int code = 1; code <= 137; ++code)
            if (!counted.count(code))
                Feed(code);
        EXPECT_EQ(Done(), (std::array<bool, 3>{}));
        EXPECT_EQ(dd().taskProgress, (std::array<int, 3>{1, 1, 1}));
    }
}

TEST_F(TasksTest, ARowOutsideTheTableIgnoresEveryEvent) {
    Current(0);
    // Valid rows are 0 to 28, so 29 is the first index past the end. It is set after Current(0),
    // which has already cleared flags and progress.
    dd().currentMission = 29;
    pc().score = 1000000;
    Feed(91, 600);
    Feed(2);
    // Two reports of 135 complete the third task of row 0, so falling back to the first row would
    // be noticed here.
    Feed(135, 2);
    EXPECT_EQ(Done(), (std::array<bool, 3>{}));
    EXPECT_EQ(dd().taskProgress, (std::array<int, 3>{}));
}

// The card says how each task counts: on the sea in one run or over all runs; tasks of the shop,
// the chests and the quests as written.
TEST(TaskCaption, SaysWhetherASeaTaskCountsInOneRunOrInAllRuns) {
    struct Case {
        int row, task;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, "Collect 500 coins in all runs."},
        {0, 1, "Score 1000 points in one run."},
        {4, 1, "Collect exactly 50 coins in one run."},
        {5, 1, "Collect 5000 points with X2 Multiplier in all runs."},
        {9, 0, "Beat your own high score."},
        {10, 1, "Pick up 3 X2 Multipliers in one run."},
        {2, 1, "Buy 1 Lucky Chest."},
        {5, 2, "Get 3000 coins from Lucky Chest."},
        {4, 0, "Pick up 3 Diving Masks in all runs."},
    };
    // The caption depends on the table row alone, so this test needs no booted game and no
    // fixture.
    for (const Case& c : cases)
        EXPECT_EQ(game::TaskCaption(game::MissionTableRow(c.row)[c.task]), c.caption)
            << c.row << "/" << c.task;
}

TEST_F(TasksTest, AFreshInstallationShowsMissionOneOnTheCard) {
    // The card is made after the reload so that it belongs to the scene now loaded and is
    // registered with that scene's Tasks.
    Reload();
    game::Mission& card = Card(0);
    tasks().PrintMission(0);
    EXPECT_EQ(card.currentMissionText->text, "1");
    EXPECT_TRUE(card.reward[0]->activeSelf());
    EXPECT_FALSE(card.reward[1]->activeSelf());
    const char* texts[] = {"Collect 500 coins in all runs.", "Score 1000 points in one run.",
                           "Pick up 2 power ups in all runs."};
    // The score task counts within one run and has no bar, while the two tasks spanning all runs
    // do. The first two tasks are skipped by video and the third for coins, and an open task shows
    // exactly one of the two skip buttons.
    const bool bar[] = {true, false, true}, video[] = {true, true, false};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(card.taskText[j]->text, texts[j]);
        EXPECT_EQ(card.progressBar[j]->activeSelf(), bar[j]);
        EXPECT_EQ(card.skipFree[j]->activeSelf(), video[j]);
        EXPECT_EQ(card.skipPay[j]->activeSelf(), !video[j]);
        EXPECT_FALSE(card.checkMarks[j]->activeSelf());
    }
    EXPECT_EQ(card.skipPriceText[2]->text, "Skip for 500");
    EXPECT_EQ(card.taskProgressText[0]->text, "0 / 500");
    EXPECT_EQ(card.taskProgressImage[0]->fillAmount, 0);
}

TEST_F(TasksTest, TheCardShowsProgressAndTheTasksDone) {
    game::Mission& card = Card(0);
    // Covers three states on one card: task 0 half way, task 1 untouched, task 2 done. Number 32
    // puts the mission in the range with the chest reward, whatever its row.
    Current(3, 32); // "Pick up 2 Coin Magnets.", "Score 10000 points.", "Complete 1 Daily Quest."
    dd().taskProgress = {1, 0, 0};
    dd().taskCompleted = {false, false, true};
    tasks().PrintMission(0);
    EXPECT_EQ(card.currentMissionText->text, "32");
    EXPECT_FALSE(card.reward[0]->activeSelf()) << "from mission 30 on the reward is a lucky chest";
    EXPECT_TRUE(card.reward[1]->activeSelf());
    EXPECT_EQ(card.taskProgressText[0]->text, "1 / 2");
    // The fill is progress divided by target, 1 / 2. An integer division would leave the bar
    // empty.
    EXPECT_FLOAT_EQ(card.taskProgressImage[0]->fillAmount, 0.5f);
    EXPECT_EQ(card.skipPriceText[1]->text, "Skip for 1000");
    EXPECT_TRUE(card.skipPay[1]->activeSelf());
    EXPECT_TRUE(card.checkMarks[2]->activeSelf());
    EXPECT_FALSE(card.skipFree[2]->activeSelf());
    EXPECT_FALSE(card.skipPay[2]->activeSelf());
    EXPECT_FALSE(card.progressBar[2]->activeSelf()) << "a task done shows no bar";
}

TEST_F(TasksTest, TwoPowerUpsCompleteTheFirstMissionsThirdTask) {
    Current(0);
    // Only 135 moves this task: after 131 and 135 the progress is 1, not 2, and the second 135
    // brings it to the target of 2.
    Feed(131);
    Feed(135);
    EXPECT_EQ(dd().taskProgress[2], 1);
    Feed(132);
    Feed(135);
    EXPECT_EQ(Done(), Only(2));
    // Animation names count tasks from 1, so index 2 plays "Task 3".
    EXPECT_EQ(bars().anims.back(), "Task 3");
}

TEST_F(TasksTest, PointsOfARunAddUpOnEveryScoringStep) {
    Current(1); // "Collect 5000 points."
    // Ten points short of the target, so two scoring steps of 5 finish the task: 4990, 4995, 5000.
    dd().taskProgress[0] = 4990;
    pc().Go();
    pc().missionMultiplier = 5;
    int steps = 0;
    // Runs frame by frame until the first step has been counted. The limit of 100 frames turns a
    // run that never scores into a failure instead of an endless loop.
    while (dd().taskProgress[0] < 4995 && steps < 100) {
        engine.Frame(0.02f);
        ++steps;
    }
    EXPECT_EQ(dd().taskProgress[0], 4995) << "every step adds the multiplier, 5";
    EXPECT_FALSE(Done()[0]);
    for (int i = 0; i < 100 && !Done()[0]; ++i)
        engine.Frame(0.02f);
    EXPECT_TRUE(Done()[0]);
    EXPECT_EQ(dd().taskProgress[0], 5000);
}

TEST_F(TasksTest, ExactlyFiftyCoinsIsTestedAtEachDeath) {
    for (int coins : {49, 51, 50}) {
        SCOPED_TRACE(coins);
        Current(4); // "Collect exactly 50 coins."
        pc().Go();
        Frames(10);
        // Set right before the death so that coins picked up during the ten frames cannot disturb
        // the amount being tested.
        pc().coin = coins;
        pc().Death();
        EXPECT_EQ(Done(), coins == 50 ? Only(1) : (std::array<bool, 3>{}));
        // Ends the dead run, so the next amount starts from a fresh scene.
        Reload();
    }
}

TEST_F(TasksTest, PerAdventureProgressIsClearedWhenTheNextSceneLoads) {
    Current(10); // 0 "Use 3 Bubbles without crashing.", 1 "... 3 X2 Multipliers in one adventure."
    // 114 counts for task 0 and 133 for task 1. Both are left unfinished, so the reload has
    // partial progress to keep or to clear.
    Feed(114);
    Feed(133, 2);
    EXPECT_EQ(dd().taskProgress, (std::array<int, 3>{1, 2, 0}));
    Reload();
    EXPECT_EQ(dd().taskProgress, (std::array<int, 3>{1, 0, 0})) << "only the per-adventure task starts over";

    Current(11); // 2 "Hit mud 2 times without crashing in one adventure."
    // Two reports reach the target, so this per-adventure task is complete before the reload.
    // Clearing applies to progress, not to the completion flag.
    Feed(5, 2);
    ASSERT_TRUE(Done()[2]);
    Reload();
    EXPECT_TRUE(Done()[2]) << "a task done stays done";
}

TEST_F(TasksTest, MissionTwentyNineWrapsToTheFirstRowAndThirtyGivesAChest) {
    Current(28, 29);
    dd().missionMultiplier = 29;
    // With two tasks already done, completing the third finishes the mission. The row wraps from
    // 28 to 0 while the mission number goes on from 29 to 30.
    dd().taskCompleted = {true, true, false};
    tasks().TaskCompleted(2);
    EXPECT_EQ(dd().currentMission, 0);
    EXPECT_EQ(dd().missionNumber, 30);
    EXPECT_EQ(dd().missionMultiplier, 30);
    EXPECT_EQ(pc().missionMultiplier, 30) << "a run scores with it from its next step";
    // The text names the mission just finished, although missionNumber has already moved on to 30.
    EXPECT_EQ(tasks().missionMultiplierText->text, "Mission 29 \nCompleted!");
    // The order matters: the task's own bar comes first, then the mission's reward.
    EXPECT_EQ(bars().anims, (std::vector<std::string>{"Task 3", "Mission Multiplier"}));
    EXPECT_EQ(dd().taskCompleted, (std::array<bool, 3>{}));
    EXPECT_EQ(tasks().task[0], "Collect 500 coins.");
    Seconds(6);

    const Ref<GameObject> chestPanel = scripts().panels->luckyChestPanel;
    ASSERT_TRUE(chestPanel);
    // Leftover progress, 7 and 1, makes the clearing at the end of the mission visible.
    dd().taskProgress = {7, 0, 1};
    for (int task : {0, 1, 2})
        tasks().TaskCompleted(task);
    EXPECT_EQ(dd().currentMission, 1);
    EXPECT_EQ(dd().missionNumber, 31);
    // The multiplier stops at 30: mission 30 pays with a chest instead of raising it to 31.
    EXPECT_EQ(dd().missionMultiplier, 30);
    EXPECT_TRUE(chestPanel->activeSelf()) << "outside a run the chest opens at once";
    EXPECT_EQ(scripts().chest->luckyChest, 0) << "the chest shown is no longer waiting";
    EXPECT_EQ(tasks().missionLuckyChestText->text, "Mission 30 \nCompleted!");
    EXPECT_EQ(bars().anims.back(), "Mission Lucky Chest");
    EXPECT_EQ(dd().taskProgress, (std::array<int, 3>{}));
}

TEST_F(TasksTest, AChestWonDuringARunWaitsForTheEndOfTheRun) {
    Current(5, 40);
    dd().missionMultiplier = 30;
    GameObject* chestPanel = engine.world().CreateObject("Lucky Chest Panel");
    // Hidden beforehand, so that an active panel later could only mean the win had opened it.
    chestPanel->SetActive(false);
    scripts().panels->luckyChestPanel = chestPanel;
    pc().Go();
    for (int task : {0, 1, 2})
        tasks().TaskCompleted(task);
    // The win is stored as a waiting chest. Outside a run the same win opens the panel and leaves
    // this count at 0.
    EXPECT_EQ(scripts().chest->luckyChest, 1);
    EXPECT_FALSE(chestPanel->activeSelf());
}

TEST_F(TasksTest, TheVisibleCardIsRefreshedAndPlaysNextMission) {
    // During a run with no card on screen: the bar, and nothing played.
    game::Mission& pauseCard = Card(1);
    Current(2);
    pc().Go();
    tasks().TaskCompleted(0);
    EXPECT_EQ(bars().anims.back(), "Task 1");
    EXPECT_EQ(pauseCard.checkMarks[0]->activeSelf(), false) << "a hidden card is not refreshed";

    // Display 1 belongs to the pause panel. Once that panel is present and active the card counts
    // as visible, and the next completion redraws it.
    GameObject* pausePanel = engine.world().CreateObject("Pause Panel");
    scripts().panels->pausePanel = pausePanel;
    tasks().TaskCompleted(1);
    EXPECT_TRUE(pauseCard.checkMarks[1]->activeSelf());
    // One task is still open, so the card is redrawn but does not start turning.
    EXPECT_TRUE(pauseCard.anim->IsInState(0, "Idle"));
    tasks().TaskCompleted(2);
    EXPECT_TRUE(pauseCard.anim->IsInState(0, "Next Mission"));
    EXPECT_EQ(pauseCard.currentMissionText->text, "3") << "the mission just completed, all ticked";
    EXPECT_TRUE(pauseCard.checkMarks[2]->activeSelf());
    // Part-way through its animation the card turns to the next mission.
    pauseCard.gameObject().GetComponent<game::Missions>()->s = &scripts();
    // The saved state has already moved on, but the card keeps showing mission 3 until its
    // animation reaches the turning point, which these frames play through.
    Frames(30);
    EXPECT_EQ(pauseCard.currentMissionText->text, "4");
    EXPECT_EQ(pauseCard.taskText[0]->text, "Pick up 2 Coin Magnets in all runs.");
    EXPECT_FALSE(pauseCard.checkMarks[2]->activeSelf());
}

TEST_F(TasksTest, SkippingForCoinsPaysThroughTheBillOrOpensThePrompt) {
    Current(0);
    // Skipping this task costs 500, so 400 is short by 100, the amount the prompt must show.
    dd().totalCoin = 400;
    tasks().SkipTaskPay(2);
    EXPECT_FALSE(Done()[2]);
    EXPECT_EQ(dd().totalCoin, 400);
    EXPECT_TRUE(scripts().panels->notEnoughCoinsPanel->activeSelf());
    EXPECT_EQ(scripts().notEnough->neededCoins->text, "100");
    EXPECT_TRUE(scripts().notEnough->coinOffers[0]->activeSelf()) << "no run: the free gift is offered";
    // Closed by hand, so the later check can tell that the successful payment did not open it
    // again.
    scripts().panels->notEnoughCoinsPanel->SetActive(false);

    // Exactly the price: having just enough must be accepted and leave 0.
    dd().totalCoin = 500;
    tasks().SkipTaskPay(2);
    EXPECT_EQ(Done(), Only(2));
    EXPECT_EQ(dd().totalCoin, 0);
    EXPECT_EQ(Events(71), 1);
    EXPECT_FALSE(scripts().panels->notEnoughCoinsPanel->activeSelf());
    tasks().SkipTaskPay(2);
    EXPECT_EQ(Events(71), 1) << "a task done is not paid for again";
}

TEST_F(TasksTest, SkippingDuringARunOffersNoFreeGift) {
    Current(3);
    dd().totalCoin = 0;
    pc().Go();
    // This skip costs 1000 and the player has nothing, so the prompt asks for the whole price.
    tasks().SkipTaskPay(1);
    EXPECT_EQ(scripts().notEnough->neededCoins->text, "1000");
    EXPECT_EQ(scripts().notEnough->coinsRt->size.y, 400);
    EXPECT_FALSE(scripts().notEnough->coinOffers[0]->activeSelf());
}

TEST_F(TasksTest, TheSkipByVideoButtonCompletesTheTaskOnceTheVideoIsWatched) {
    Current(0);
    // The menu and its missions tab are opened first, so the click goes through the card the
    // player would use instead of a copy made by Card().
    scripts().mm->MyAdventure(0);
    scripts().mm->MyAdventure(2); // the missions tab
    game::Mission& card = *tasks().mis[0];
    tasks().PrintMission(0);
    ASSERT_TRUE(card.skipFree[1]->activeSelf());
    card.skipFree[1]->GetComponent<platform::Button>()->Click();
    // A click only records what to grant and which object is to receive it. The number in the
    // reward is the task index from 0, so "skipTask1" is the second task.
    EXPECT_EQ(dd().reward, "skipTask1");
    EXPECT_EQ(dd().obj, &tasks());
    EXPECT_EQ(Done(), (std::array<bool, 3>{})) << "only the watched video skips";
    WatchVideo();
    EXPECT_EQ(Done(), Only(1));
    EXPECT_TRUE(card.checkMarks[1]->activeSelf());
    EXPECT_FALSE(card.skipFree[1]->activeSelf());
    // A second video for the task already done grants it nothing more.
    tasks().SkipTaskFree(1);
    WatchVideo();
    // A repeated grant would play the bar again, so a count of one shows the second video was
    // ignored.
    EXPECT_EQ(std::count(bars().anims.begin(), bars().anims.end(), "Task 2"), 1);
}

TEST_F(TasksTest, APaymentOfFiveThousandCoinsCompletesTheSpendingTaskAtOnce) {
    Current(8); // "Spend 5000 coins."
    dd().totalCoin = 6000;
    // The payment reports itself to the mission, so no event is fed by hand. One payment covering
    // the whole target completes the task.
    ASSERT_TRUE(scripts().bill->Regulate(5000, "Coin"));
    EXPECT_EQ(Done(), Only(0));

    Current(14); // "Spend 10000 coins.": each payment adds its own amount
    dd().totalCoin = 20000;
    // 3000 + 4500 = 7500 stays below 10000, so the sum can be read before the task completes.
    scripts().bill->Regulate(3000, "Coin");
    scripts().bill->Regulate(4500, "Coin");
    EXPECT_EQ(dd().taskProgress[1], 7500);
    scripts().bill->Regulate(50, "Gold");
    EXPECT_EQ(dd().taskProgress[1], 7500) << "gold is not coins";
}

} // namespace
