/*
 * Runs short scripts against a live engine and checks their exit status, their output and what
 * they did to the game. The fixture puts a Gauge on a root object with a child panel, and Run
 * parses a script, wires a host to the engine and executes it. Status 0 means success, 1 a failed
 * expect, and 2 a command that could not be carried out or content that failed. Several Run calls
 * in one test share the engine, so counts and field values carry over between them.
 */
#include "platform/headless/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/object/TypeBuilder.h"
#include "platform/object/World.h"
#include "platform/system/Calendar.h"
#include "platform/system/Network.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace test {

// A component made for scripts to work on: it offers a number, a float, a string, a list,
// references and an operation, and records how many frames ran and whether the pointer was down.
class Gauge : public Component {
    PLATFORM_COMPONENT(Gauge)
public:
    int count = 0;
    float level = 0.5f;
    std::string label = "000042";
    std::vector<int> bottles{0, 0, 0, 0};
    Ref<GameObject> panel;
    Ref<Gauge> peer;
    int frames = 0;
    bool held = false;

    void Bump(int n) { count += n; }
    // The count indexes the bottles, as the game's day and week index its lists.
    std::string CheckFields() const override {
        // An empty string accepts the fields and other text is the reason for refusing them. With
        // four bottles, counts 0 to 3 pass and 4 is refused.
        return count >= 0 && count < static_cast<int>(bottles.size()) ? "" : "count indexes the bottles";
    }
    void Update() override {
        ++frames;
        // Sampled once per update, so a script sees the pointer state of the last frame that ran,
        // not of the moment it asks.
        held = engine().input().pointerHeld();
    }
    static void Describe(TypeBuilder<Gauge>& t) {
        t.PLATFORM_FIELD(count)
            .PLATFORM_FIELD(level)
            .PLATFORM_FIELD(label)
            .PLATFORM_FIELD(bottles)
            .PLATFORM_FIELD(panel)
            .PLATFORM_FIELD(peer)
            .PLATFORM_FIELD(frames)
            .PLATFORM_FIELD(held)
            .PLATFORM_OPERATION(Bump);
    }
};
PLATFORM_REGISTER(Gauge)

} // namespace test

namespace {

using test::Gauge;

// gauge->peer is left unset on purpose of the null checks, and the panel's position gives the x
// and y paths values other than zero.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = engine.world().CreateObject("Root");
        gauge = root->AddComponent<Gauge>();
        GameObject* panel = engine.world().CreateObject("ShopPanel", &root->transform());
        panel->transform().SetLocalPosition({1.5f, -2, 0});
        gauge->panel = panel;
    }
    int Run(const std::string& script) {
        auto parsed = ParseScript(script);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        ScriptHost host;
        host.engine = &engine;
        // One script frame is a sixtieth of a second of game time; the frame counts for waits and
        // clock changes below follow from this.
        host.frame = [this] { engine.Frame(1.0f / 60); };
        host.sceneName = [] { return std::string("Marlune"); };
        host.scriptName = "play.script";
        ScriptRunner runner(host);
        // Cleared for each run, so a test that runs several scripts sees the text of the latest
        // one alone.
        out.str("");
        err.str("");
        return runner.Run(parsed.value, out, err);
    }
    Engine engine;
    Gauge* gauge = nullptr;
    std::ostringstream out, err;
};

TEST_F(Runner, PathsReadFieldsReferencesAndPseudoFields) {
    EXPECT_EQ(Run("expect Gauge.count == 0\n"
                  "expect Gauge.level == 0.5\n"
                  "expect Gauge.label == \"000042\"\n"
                  "expect Gauge.bottles[3] == 0\n"
                  "expect Gauge.bottles.size == 4\n"
                  "expect Gauge.panel.active == true\n"
                  "expect Gauge.panel.name == \"ShopPanel\"\n"
                  "expect Gauge.panel.x == 1.5\n"
                  "expect Gauge.panel.y < -1.9\n"
                  "expect Gauge.peer == null\n"
                  "expect scene == \"Marlune\"\n"),
              0)
        << err.str();
}

TEST_F(Runner, SetAndCallChangeTheGame) {
    // The whole number 2 is accepted for the float field level, and Bump 3 leaves count at the
    // highest value CheckFields allows.
    EXPECT_EQ(Run("set Gauge.bottles[2] 5\n"
                  "set Gauge.panel.active false\n"
                  "call Gauge.Bump 3\n"
                  "set Gauge.level 2\n"
                  "get Gauge.bottles\n"),
              0)
        << err.str();
    EXPECT_EQ(gauge->bottles, (std::vector<int>{0, 0, 5, 0}));
    EXPECT_FALSE(gauge->panel->activeSelf());
    EXPECT_EQ(gauge->count, 3);
    EXPECT_FLOAT_EQ(gauge->level, 2);
    EXPECT_EQ(out.str(), "Gauge.bottles = [0, 0, 5, 0]\n");
}

TEST_F(Runner, FailedExpectIsStatusOneWithFoundAndExpected) {
    EXPECT_EQ(Run("frames 2\nexpect Gauge.count >= 1\nframes 1\n"), 1);
    EXPECT_NE(err.str().find("line 2: expect failed: Gauge.count is 0, expected >= 1"), std::string::npos)
        << err.str();
    // The two frames before the failed line count; the one after it does not.
    EXPECT_EQ(gauge->frames, 2) << "the script stops at the failed line";
}

TEST_F(Runner, UnknownNamesAreStatusTwoNamingTheLine) {
    // Index cases separate two refusals. 9 and 1073741824 are readable indexes beyond the list's
    // end, while -1 and values from 4294967295 up are bad as written. 4294967296 is 2 to the 32nd,
    // which would turn into index 0 if cut to 32 bits and write to the wrong bottle.
    struct Case {
        const char* script;
        const char* fragment;
    } cases[] = {
        {"frames 1\nexpect Nothing.count == 1\n", "line 2: unknown component Nothing"},
        {"get Gauge.missing\n", "line 1: unknown field Gauge.missing"},
        {"call Gauge.Explode\n", "line 1: unknown operation Gauge.Explode"},
        {"call Gauge.Bump \"three\"\n", "line 1: Gauge.Bump: operation Bump takes an integer"},
        {"set Gauge.count \"x\"\n", "line 1: Gauge.count: field count takes an integer"},
        {"get Gauge.peer.name\n", "line 1: Gauge.peer is null"},
        {"get Gauge.bottles[9]\n", "line 1: Gauge.bottles[9] is out of range"},
        {"screenshot a.png\n", "line 1: screenshots need the renderer"},
        {"get Gauge.bottles[4294967295]\n", "line 1: bad index [4294967295]"},
        {"get Gauge.bottles[1073741824]\n", "line 1: Gauge.bottles[1073741824] is out of range"},
        {"get Gauge.bottles[18446744073709551616]\n", "line 1: bad index [18446744073709551616]"},
        {"set Gauge.bottles[4294967296] 1\n", "line 1: bad index [4294967296]"},
        {"set Gauge.bottles[-1] 1\n", "line 1: bad index [-1]"},
        {"set Gauge.count 480\n", "line 1: Gauge.count: count indexes the bottles"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
    }
}

TEST_F(Runner, AFailureNamesTheScriptAndAWriteTheComponentRefusesIsUndone) {
    EXPECT_EQ(Run("set Gauge.count 2\nset Gauge.count 4\n"), 2);
    // The refused 4 was put back to 2, the value from the line before, not to the initial 0.
    EXPECT_EQ(gauge->count, 2);
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // message begins with the script's name and line.
    EXPECT_EQ(err.str().rfind("play.script: line 2: ", 0), 0u) << err.str();
}

// Content that failed to load ends the run at the line that was running, naming the failure.
TEST_F(Runner, AContentFailureEndsTheRunWithStatusTwo) {
    EXPECT_EQ(Run("frames 3\n"), 0);
    engine.FailContent("Scenes/Marlune.scene.json: bad JSON");
    EXPECT_EQ(Run("frames 1000\nframes 1\n"), 2);
    // The three frames are those of the first run; the failed run added none.
    EXPECT_EQ(gauge->frames, 3) << "no frame runs on broken content";
    EXPECT_NE(
        err.str().find("play.script: line 1: the game cannot go on: Scenes/Marlune.scene.json: bad JSON"),
        std::string::npos)
        << err.str();
}

TEST_F(Runner, InputCommandsTakeTheirFramesThroughTheInputQueue) {
    EXPECT_EQ(Run("press 10 10\nexpect Gauge.held == true\nrelease\nexpect Gauge.held == false\n"), 0)
        << err.str();
    // Press and release take one frame each, which is why the expect right after each sees the new
    // state.
    EXPECT_EQ(gauge->frames, 2);
    EXPECT_EQ(Run("tap\nswipe left\n"), 0);
    // A tap takes 2 frames and a swipe without a count takes 8, on top of the 2 already run.
    EXPECT_EQ(gauge->frames, 2 + 2 + 8);
    EXPECT_EQ(Run("wait 0.5\n"), 0);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(gauge->frames, 12 + 30);
}

TEST_F(Runner, ClockAndNetworkCommandsMoveThePlatform) {
    engine.calendar().Set(LocalDateTime::Parse("2026-12-21T10:00:00").value);
    EXPECT_EQ(Run("clock 2026-12-20T23:59:59\nframes 60\nnetwork off\n"), 0) << err.str();
    // 60 frames of 1/60 second add one second to 23:59:59, which carries into the next day.
    EXPECT_EQ(engine.calendar().Now().Format(), "2026-12-21T00:00:00") << "then it runs on with the frames";
    EXPECT_FALSE(engine.network().Reachable());
    // Run expects parsing to succeed, so the thirteenth month is refused when the command runs,
    // not by ParseScript.
    EXPECT_EQ(Run("clock 2026-13-01T00:00:00\n"), 2);
    EXPECT_NE(err.str().find("line 1"), std::string::npos);
}

TEST_F(Runner, QuitEndsTheScriptWithSuccess) {
    // The expect would give status 1 if it were reached, so 0 shows that quitting skips the
    // remaining lines.
    EXPECT_EQ(Run("app quit\nexpect Gauge.count == 99\n"), 0);
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
