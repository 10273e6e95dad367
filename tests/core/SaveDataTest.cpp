#include "ads/RewardDispatch.h"
#include "core/Bars.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "core/SaveFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "quests/Weekly.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"
#include "ui/Achievements.h"
#include "ui/Panels.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace platform;
using game::Data;
using game::DontDestroy;
using game::PlayerController;
using game::Scripts;

namespace {

// The game started, stopped and started again on one data directory, as separate processes
// would: each launch is a new engine, and dropping an engine is a kill (no notification).
class SaveLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDirectory("save");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The engine goes first, so that nothing is still using the directory when it is deleted.
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    TestEngine& Launch(bool developer = false) {
        // The old engine must be gone before the new one is made. Assigning directly would build
        // the second while the first was still alive, and two processes would seem to share the
        // directory.
        engine.reset();
        engine = std::make_unique<TestEngine>();
        // Directory, date, seed and developer flag must all be set before a scene loads, because
        // the game reads its save as the scene starts. The fixed date also decides the name given
        // to an unreadable save.
        engine->dataDirectory() = DataDirectory::Open(dir.string()).value;
        engine->calendar().Set(LocalDateTime::Parse("2026-12-21T10:00:00").value);
        engine->random().Seed(5);
        if (developer)
            engine->SetLaunchFlag("developer");
        return *engine;
    }
    // Goes straight to the main scene, past the launcher's choice between training and "Loading".
    // It drops the running engine without a pause or quit, so a second Boot in a test also acts as
    // a kill.
    void Boot(bool developer = false) {
        Launch(developer);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Marlune").Ok());
        Frames(1);
    }
    // A launch from the launcher scene, which sees a save and goes through "Loading" to the
    // main scene.
    void LaunchThroughTheLauncher() {
        Launch();
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Launcher").Ok());
        Frames(1);
        EXPECT_EQ(engine->scenes().activeSceneName(), "Loading");
        // Waits at most 120 frames, two seconds at 60 a second, so that a load that never ends
        // fails the test and does not hang it.
        for (int i = 0; i < 120 && engine->scenes().activeSceneName() != "Marlune"; ++i)
            Frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(engine->scenes().activeSceneName(), "Marlune");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(1.0f / 60);
    }
    // Looked up anew on each call, because every launch replaces the whole world. A reference kept
    // from before a launch would point to a destroyed object.
    DontDestroy& dd() { return *engine->world().FindObjectOfType<DontDestroy>(); }
    Scripts& scripts() { return *engine->world().FindObjectOfType<Scripts>(); }
    PlayerController& pc() { return *engine->world().FindObjectOfType<PlayerController>(); }
    std::vector<std::string>& bars() { return scripts().bars->anims; }

    std::string SavePath() const { return (dir / game::kSaveFileName).string(); }
    // The record in the save file now.
    Data Saved() {
        // Reads the file and not the running state, so it shows what a new launch would find. A
        // missing or unreadable file is reported as a failure.
        auto bytes = Files::Read(SavePath());
        EXPECT_TRUE(bytes.Ok()) << bytes.error;
        auto data = game::DecodeSave(bytes.value);
        EXPECT_TRUE(data.Ok()) << data.error;
        return data.value;
    }
    // A second state object in the running scene, as a later application run creates it.
    DontDestroy& FreshState() {
        // After this the world holds two such objects, and dd() might find either. Tests go on
        // with the reference returned here.
        DontDestroy& fresh = *engine->world().CreateObject("Fresh")->AddComponent<DontDestroy>();
        fresh.s = &scripts();
        return fresh;
    }

    std::filesystem::path dir;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(SaveLifecycle, EverySavedFieldRoundTrips) {
    Boot(true); // developer mode, where the start segment and speed are kept too
    const std::vector<std::pair<const char*, Value>> fields = {
        {"startSegment", Value::Int(12)},
        {"startSpeed", Value::Float(8.5f)},
        {"totalCoin", Value::Int(123456)},
        {"totalGold", Value::Int(789)},
        {"highScore", Value::Int(45678)},
        {"currentMission", Value::Int(17)},
        {"missionNumber", Value::Int(48)},
        {"missionMultiplier", Value::Int(19)},
        {"day", Value::Int(2)},
        {"week", Value::Int(1)},
        {"letterPicked", Value::Int(4)},
        {"bubbleHave", Value::Int(9)},
        {"cometHave", Value::Int(8)},
        {"rocketHave", Value::Int(7)},
        {"sunday", Value::Int(361)},
        {"dayOfYear", Value::Int(355)},
        {"jackpot", Value::Int(250000)},
        {"maskDuration", Value::Int(6)},
        {"magnetDuration", Value::Int(3)},
        {"x2Duration", Value::Int(5)},
        {"selectedPlayer", Value::Int(4)},
        {"openedChests", Value::Int(13)},
        {"firstLaunch", Value::Bool(true)},
        {"cometEverUsed", Value::Bool(true)},
        {"rocketEverUsed", Value::Bool(true)},
        {"soundSettings", Value::Bool(false)},
        {"musicSettings", Value::Bool(true)},
        {"exclamation", Value::Bool(false)},
        {"taskProgress", Value::List({Value::Int(3), Value::Int(0), Value::Int(21)})},
        {"bottlePicked", Value::List({Value::Int(1), Value::Int(2), Value::Int(0), Value::Int(40)})},
        {"purchasedPlayer", Value::List({Value::Bool(true), Value::Bool(false), Value::Bool(true),
                                         Value::Bool(true), Value::Bool(false), Value::Bool(true)})},
        {"taskCompleted", Value::List({Value::Bool(false), Value::Bool(true), Value::Bool(false)})},
        {"completedDay",
         Value::List({Value::Bool(true), Value::Bool(true), Value::Bool(false), Value::Bool(true)})},
        {"completedWeek",
         Value::List({Value::Bool(false), Value::Bool(true), Value::Bool(true), Value::Bool(false)})},
        {"usedWords", Value::List({Value::Int(44), Value::Int(0), Value::Int(62), Value::Int(7)})},
        {"dayYear", Value::Int(2026)},
        {"sundayYear", Value::Int(2027)},
    };
    ASSERT_EQ(fields.size(), 37u);
    const TypeInfo& type = DontDestroy::StaticType();
    for (const auto& [name, value] : fields) {
        std::string error;
        ASSERT_TRUE(type.FindField(name)->set(dd(), value, error)) << name << ": " << error;
    }
    dd().SaveData();

    DontDestroy& fresh = FreshState();
    fresh.LoadData();
    for (const auto& [name, value] : fields)
        EXPECT_EQ(ToString(type.FindField(name)->get(fresh)), ToString(value)) << name;
    EXPECT_EQ(fresh.oldTotalCoin, 0) << "unsaved fields keep their construction values";
    EXPECT_EQ(fresh.hardSegments.size(), 0u);
}

TEST_F(SaveLifecycle, StartSegmentAndSpeedAreKeptInDeveloperModeOnly) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "normal");
        std::filesystem::remove_all(dir);
        Boot(developer);
        // Two halves follow: first that SaveData leaves these two out in normal mode and writes 0,
        // then that LoadData ignores them there.
        dd().startSegment = 9;
        dd().startSpeed = 7;
        dd().SaveData();
        EXPECT_EQ(Saved().startSegment, developer ? 9 : 0);
        EXPECT_EQ(Saved().startSpeed, developer ? 7 : 0);

        Data stored = Saved();
        // Put into the file directly, since in normal mode SaveData would have written zeros and
        // the loading side would go untested.
        stored.startSegment = 12;
        stored.startSpeed = 8;
        ASSERT_TRUE(game::WriteSaveFile(engine->dataDirectory(), stored, engine->log()).Ok());
        DontDestroy& fresh = FreshState();
        // Values unlike those in the file: 4 and 3 left in place show that loading passed the
        // fields over, 12 and 8 that it read them.
        fresh.startSegment = 4;
        fresh.startSpeed = 3;
        fresh.LoadData();
        EXPECT_EQ(fresh.startSegment, developer ? 12 : 4);
        EXPECT_EQ(fresh.startSpeed, developer ? 8 : 3);
        EXPECT_EQ(fresh.totalCoin, stored.totalCoin);
    }
}

TEST_F(SaveLifecycle, PauseSavesAndPausesARunThatIsBeingPlayed) {
    for (bool inRun : {false, true}) {
        SCOPED_TRACE(inRun ? "in a run" : "in the menus");
        std::filesystem::remove_all(dir);
        Boot();
        // An empty panel that starts hidden replaces the scene's own, so only the pause can have
        // shown it.
        GameObject* pausePanel = engine->world().CreateObject("Pause Panel");
        pausePanel->SetActive(false);
        scripts().panels->pausePanel = pausePanel;
        if (inRun) {
            pc().Go();
            Frames(2);
            ASSERT_TRUE(pc().playing);
        }
        dd().totalCoin = 4321;
        engine->ApplicationPause(true);
        EXPECT_EQ(Saved().totalCoin, 4321);
        EXPECT_FALSE(pc().playing);
        // The pause saves in both cases but stops time, sound and play only when a run is on. In
        // the menus the time scale stays at 1 and no panel appears.
        EXPECT_EQ(engine->time().timeScale(), inRun ? 0 : 1);
        EXPECT_EQ(engine->audio().listenerPaused(), inRun);
        EXPECT_EQ(pausePanel->activeSelf(), inRun);

        // Coming back neither saves nor resumes.
        dd().totalCoin = 1;
        // The total was changed to 1 just before, so a save made on return would leave 1 in the
        // file and not 4321.
        engine->ApplicationPause(false);
        Frames(5);
        EXPECT_EQ(Saved().totalCoin, 4321);
        EXPECT_EQ(engine->time().timeScale(), inRun ? 0 : 1);
        EXPECT_EQ(pausePanel->activeSelf(), inRun);
    }
}

TEST_F(SaveLifecycle, ProgressSurvivesAQuitAndAKillASecondAfterItChanged) {
    Boot();
    dd().totalCoin += 250;
    dd().highScore = 900;
    dd().bubbleHave = 0;
    engine->ApplicationQuit();
    EXPECT_TRUE(engine->quitRequested());

    // The next launch: the launcher sees the save and goes to "Loading", then to the main scene.
    ASSERT_NO_FATAL_FAILURE(LaunchThroughTheLauncher());
    EXPECT_EQ(dd().totalCoin, 250);
    EXPECT_EQ(dd().highScore, 900);
    EXPECT_TRUE(dd().firstLaunch);
    EXPECT_EQ(dd().bubbleHave, 0) << "the first-launch defaults are not given again";
    EXPECT_EQ(dd().selectedPlayer, 3);
    Frames(40);
    EXPECT_TRUE(bars().empty()) << "no \"Received Bubbles\" after the first launch";

    // Gains, then the process dies a second later with neither pause nor quit: they are kept.
    dd().totalCoin += 1000;
    dd().cometHave = 5;
    Frames(60);
    Boot();
    EXPECT_EQ(dd().totalCoin, 1250);
    EXPECT_EQ(dd().cometHave, 5);
}

// Every kind of progress reaches the file within a second, with no pause or quit.
TEST_F(SaveLifecycle, EveryKindOfProgressIsSavedWithinASecond) {
    Boot();
    dd().totalCoin = 5000;
    dd().totalGold = 50;
    Frames(60);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"a run's results",
         [&] {
             pc().coin = 40;
             pc().score = 1234;
             scripts().achi->AchievementsPanel();
         }},
        {"a payment", [&] { ASSERT_TRUE(scripts().bill->Regulate(300, "Coin")); }},
        {"a reward", [&] { ASSERT_TRUE(game::DispatchReward("skipTask1", scripts().tasks.Get())); }},
        {"a chest's prize",
         [&] {
             scripts().chest->luckyChest = 1;
             scripts().chest->LuckyChestPanel();
             scripts().chest->TapToOpen();
         }},
        {"a mission's task", [&] { scripts().tasks->TaskCompleted(0); }},
        {"a day fixed", [&] { scripts().daily->FixDay(1); }},
        {"a week fixed", [&] { scripts().weekly->FixWeek(1); }},
        {"a new day",
         [&] {
             engine->calendar().Set(LocalDateTime::Parse("2026-12-22T10:00:00").value);
             scripts().daily->CheckDay();
         }},
        {"a setting", [&] { scripts().set->Sound(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Data before = game::CaptureProgress(dd(), false);
        c.act();
        const Data after = game::CaptureProgress(dd(), false);
        ASSERT_FALSE(after == before) << "the case changes some progress";
        Frames(45);
        EXPECT_TRUE(Saved() == game::CaptureProgress(dd(), false));
        EXPECT_TRUE(Saved() == after);
    }
}

// Counts the writes of the save file: each renames its temporary file over it.
int saveWrites = 0;
int CountSaveWrites(const char* step, const std::string& path) {
    const std::string temporary = "/ML.dat.tmp";
    if (std::string(step) == "rename" && path.size() >= temporary.size() &&
        path.compare(path.size() - temporary.size(), temporary.size(), temporary) == 0)
        ++saveWrites;
    return 0;
}

// A burst of changes is one write; progress that does not change, and a pause or quit that
// finds the file up to date, write nothing.
TEST_F(SaveLifecycle, ABurstOfChangesIsOneWriteAndNoChangeNone) {
    Boot();
    Frames(60);
    ASSERT_TRUE(Files::Exists(SavePath())) << "the first launch's defaults are saved";
    saveWrites = 0;
    Files::SetStepHook(CountSaveWrites);
    for (int i = 0; i < 20; ++i) { // a change on each of 20 frames
        dd().letterPicked += 1;
        dd().bottlePicked[0] += 1;
        Frames(1);
    }
    Frames(30);
    EXPECT_EQ(saveWrites, 1);
    EXPECT_EQ(Saved().letterPicked, 20);
    EXPECT_EQ(Saved().bottlePicked[0], 20);
    Frames(600);
    engine->ApplicationPause(true);
    engine->ApplicationPause(false);
    engine->ApplicationQuit();
    EXPECT_EQ(saveWrites, 1) << "nothing changed since";
    dd().totalGold += 1;
    engine->ApplicationPause(true);
    EXPECT_EQ(saveWrites, 2) << "a pause saves a change at once";
    EXPECT_EQ(Saved().totalGold, dd().totalGold);

    // A live run's frames write nothing; its changes are saved once it stops.
    engine->ApplicationPause(false);
    pc().Go();
    Frames(2);
    ASSERT_TRUE(pc().playing);
    dd().bottlePicked[0] += 1;
    Frames(120);
    EXPECT_EQ(saveWrites, 2);
    pc().playing = false; // as a crash leaves it
    Frames(45);
    EXPECT_EQ(saveWrites, 3);
    EXPECT_EQ(Saved().bottlePicked[0], 21);
    Files::SetStepHook(nullptr);
}

// A kill while the save file was being restored left only the backup: the launcher still sees a
// player who has played, and the progress comes back.
TEST_F(SaveLifecycle, OnlyTheBackupLeftStillLeadsToLoadingAndTheProgress) {
    Boot();
    dd().totalGold = 77;
    engine->ApplicationQuit();
    dd().totalCoin += 1;
    engine->ApplicationQuit(); // the first file is now the backup
    ASSERT_TRUE(Files::Remove(SavePath()).Ok());

    ASSERT_NO_FATAL_FAILURE(LaunchThroughTheLauncher());
    EXPECT_EQ(dd().totalGold, 77);
    EXPECT_EQ(Saved().totalGold, 77) << "the save file is back";
}

// The totals held at their maximum take a run's coins without wrapping, and the save is written.
TEST_F(SaveLifecycle, TotalsAtTheirMaximumStayThereAndAreSaved) {
    Boot();
    dd().totalCoin = game::kMaxCount;
    dd().highScore = game::kMaxCount;
    // The run's 40 coins come on top of a total that has no room left. Plain addition would go
    // past the limit, so the total must be held at it.
    pc().coin = 40;
    pc().score = game::kMaxCount;
    // Opening this panel adds the run's coins to the total and settles the high score, so it
    // stands for the end of a run.
    scripts().achi->AchievementsPanel();
    EXPECT_EQ(dd().totalCoin, game::kMaxCount);
    EXPECT_EQ(dd().highScore, game::kMaxCount);
    engine->ApplicationQuit();
    EXPECT_EQ(Saved().totalCoin, game::kMaxCount);
    EXPECT_TRUE(engine->failure().empty()) << engine->failure();
}

// A data directory where nothing can be written: the player is told once, and the run reports
// the failure when it ends.
TEST_F(SaveLifecycle, AFailedSaveIsShownOnceAndReported) {
    Boot();
    // A directory takes the name of the temporary file, so opening that file for writing fails,
    // whatever rights the user has.
    std::filesystem::create_directory(dir / "ML.dat.tmp"); // the temporary file cannot be made
    // Start-up messages are dropped, so that the list compared below holds only what the failed
    // saves add.
    bars().clear();
    engine->ApplicationPause(true);
    engine->ApplicationPause(false);
    engine->ApplicationPause(true);
    // The third attempt to save, after the two pauses; coming back between them does not save. All
    // three fail, yet one message is expected.
    engine->ApplicationQuit();
    EXPECT_EQ(bars(), (std::vector<std::string>{"Save Failed"}));
    EXPECT_NE(engine->failure().find("ML.dat.tmp"), std::string::npos) << engine->failure();
    // A save is first written to the temporary file, so a failure there leaves nothing under the
    // real name.
    EXPECT_FALSE(Files::Exists(SavePath()));
}

// A directory in the backup's place: every save still writes the progress, the log hears of the
// missing backup once, and once the way is clear the next save keeps a backup again.
TEST_F(SaveLifecycle, ABackupThatCannotBeKeptIsToldOnceAndTriedAgain) {
    std::filesystem::create_directories(dir / "ML.dat.bak");
    Boot();
    int told = 0;
    const Log::Token token = engine->log().Subscribe([&](LogLevel, const std::string& message) {
        told += message.find("saved without a backup") != std::string::npos;
    });
    for (int gold = 1; gold <= 3; ++gold) {
        dd().totalGold = gold;
        Frames(45);
        EXPECT_EQ(Saved().totalGold, gold);
    }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(bars().empty() || bars().back() != game::kSaveFailedBar);
    std::filesystem::remove(dir / "ML.dat.bak");
    dd().totalGold = 4;
    Frames(45);
    EXPECT_EQ(Saved().totalGold, 4);
    auto backup = Files::Read((dir / "ML.dat.bak").string());
    ASSERT_TRUE(backup.Ok()) << backup.error;
    auto kept = game::DecodeSave(backup.value);
    ASSERT_TRUE(kept.Ok()) << kept.error;
    EXPECT_EQ(kept.value.totalGold, 3);
    engine->log().Unsubscribe(token);
}

TEST_F(SaveLifecycle, AnUnusableSaveIsToldOnceAndTheBackupServesWhenItCan) {
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a good backup" : "without a backup");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (withBackup) {
            Data backup;
            backup.firstLaunch = true;
            backup.totalGold = 55;
            // Started only for its data directory and log, which WriteSaveFile needs. The Boot
            // further down then reads the files as a new process would.
            Boot();
            ASSERT_TRUE(game::WriteSaveFile(engine->dataDirectory(), backup, engine->log()).Ok());
            ASSERT_TRUE(game::WriteSaveFile(engine->dataDirectory(), backup, engine->log())
                            .Ok()); // now also the backup
        }
        const std::vector<std::uint8_t> garbage = {'M', 'L', 'S', 'V', 9, 9, 9};
        // Written past WriteSaveFile, which would have turned the file it replaces into the
        // backup. The backup, where there is one, stays good.
        ASSERT_TRUE(Files::Write(SavePath(), garbage).Ok());
        Boot();
        Frames(40);
        if (withBackup) {
            EXPECT_EQ(dd().totalGold, 55);
            EXPECT_TRUE(bars().empty());
        } else {
            EXPECT_EQ(dd().totalGold, 0);
            // With nothing to load the game starts as on a first launch, so the gift of bubbles
            // follows the message about the save. With a good backup neither is shown.
            EXPECT_EQ(bars(), (std::vector<std::string>{"Save Problem", "Received Bubbles"}));
        }
        // The unreadable file is kept under a new name, made from the game's calendar: 2026-12-21
        // 10:00:00 gives 20261221-100000.
        EXPECT_TRUE(Files::Exists((dir / "ML.dat.bad-20261221-100000").string()));

        // Saved again, the next launch reads the new file without a word.
        engine->ApplicationQuit();
        Boot();
        Frames(40);
        // The quit wrote whatever was in force, the backup's 55 or the fresh start's 0, and that
        // is now an ordinary save.
        EXPECT_EQ(dd().totalGold, withBackup ? 55 : 0);
        EXPECT_TRUE(bars().empty());
    }
}

} // namespace
