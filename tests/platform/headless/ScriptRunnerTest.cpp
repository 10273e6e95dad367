/*
 * Runs short play scripts against a live engine and checks the status, the text written to the two
 * streams and the state left in the world. The fixture builds a small scene round one Gauge, and
 * its Run parses a script and hands it to a ScriptRunner whose host callbacks step the engine and
 * supply the scene name and the dump. Status 0 means the script went through, 1 that an
 * expectation or a tap failed, 2 that a line could not be carried out. Engine and runner last for
 * a whole test, so later Run calls build on earlier ones.
 */
#include "platform/headless/ScriptRunner.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/headless/Dump.h"
#include "platform/input/Input.h"
#include "platform/object/TypeBuilder.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Calendar.h"
#include "platform/system/Network.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace test {

// Carries one field of each kind the scripts read or write: numbers, text, a list, references, a
// colour and a vector. Its starting values are the ones the expectations below spell out, so
// changing one here breaks those scripts.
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
    Color tint{1, 0.5f, 0, 0.25f};
    Vec2 spot{3, -4.5f};
    // Not listed in Describe; the tests read it from C++ to see what Place received.
    std::string placed;

    void Bump(int n) { count += n; }
    // Joins the three arguments so that one string shows both their order and their values: 2,
    // "coins" and true give "2coins!".
    void Place(int slot, const std::string& what, bool mark) {
        placed = std::to_string(slot) + what + (mark ? "!" : "");
    }
    // The count indexes the bottles, as the game's day and week index its lists.
    std::string CheckFields() const override {
        // A message here makes a script's write fail with that text and be undone. With four
        // bottles, count may be 0 to 3, so 4 is refused.
        return count >= 0 && count < static_cast<int>(bottles.size()) ? "" : "count indexes the bottles";
    }
    // Counts the frames the engine really ran, which is how the tests measure what a script
    // command costs, and samples the pointer as a component sees it during a frame.
    void Update() override {
        ++frames;
        held = engine().input().pointerHeld();
    }
    // The names listed here are the ones script paths and calls use, so a new field needs an entry
    // before a script can reach it.
    static void Describe(TypeBuilder<Gauge>& t) {
        t.PLATFORM_FIELD(count)
            .PLATFORM_FIELD(level)
            .PLATFORM_FIELD(label)
            .PLATFORM_FIELD(bottles)
            .PLATFORM_FIELD(panel)
            .PLATFORM_FIELD(peer)
            .PLATFORM_FIELD(frames)
            .PLATFORM_FIELD(held)
            .PLATFORM_FIELD(tint)
            .PLATFORM_FIELD(spot)
            .PLATFORM_OPERATION(Bump)
            .PLATFORM_OPERATION(Place);
    }
};
PLATFORM_REGISTER(Gauge)

} // namespace test

namespace {

using test::Gauge;

// The scene is Root, which holds the Gauge, then ShopPanel below it with three children. Tests add
// to it or repoint the gauge's references when they need other objects.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = engine.world().CreateObject("Root");
        gauge = root->AddComponent<Gauge>();
        GameObject* panel = engine.world().CreateObject("ShopPanel", &root->transform());
        // Scripts read these back as Gauge.panel.x and Gauge.panel.y.
        panel->transform().SetLocalPosition({1.5f, -2, 0});
        gauge->panel = panel;
        // Creation order is child order: children[1] must be "Close Button", whose space also
        // tests quoted names.
        for (const char* name : {"Title", "Close Button", "Tabs"})
            engine.world().CreateObject(name, &panel->transform());
    }
    // Runs one script and returns its status, leaving its output in out and its errors in err.
    // Line numbers in messages count from the start of this script, not from the first Run of the
    // test.
    int Run(const std::string& script) {
        auto parsed = ParseScript(script);
        // A script that does not parse fails the test here, so a status of 2 further down is a
        // refusal made while running, not a syntax error.
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        // Built on the first call and then kept, so whatever the runner remembers between lines
        // also carries over from one Run to the next.
        if (!runner) {
            ScriptHost host;
            host.engine = &engine;
            // One script frame is a sixtieth of a second; the frame counts and times expected
            // below all rest on this step.
            host.frame = [this] { engine.Frame(1.0f / 60); };
            host.sceneName = [] { return std::string("Marlune"); };
            host.scriptName = "play.script";
            // The runner passes in the sounds to list; the rest of the dump is read from the world
            // at the moment of the call.
            host.dump = [this](const std::vector<ScriptSound>& sounds) {
                return DumpState(engine.world(), "Marlune", {}, sounds);
            };
            runner = std::make_unique<ScriptRunner>(host);
        }
        // Emptied on each call, so a test sees only the text of its latest Run.
        out.str("");
        err.str("");
        return runner->Run(parsed.value, out, err);
    }
    // Declared before the runner, whose host points at it: members are destroyed in reverse order,
    // so the engine outlives the runner.
    Engine engine;
    std::unique_ptr<ScriptRunner> runner; // one for the test, as a script has one
    Gauge* gauge = nullptr;
    std::ostringstream out, err;
};

// The quoted label compares as text and keeps its leading zeros. The panel's y is -2, hence below
// -1.9, and scene is answered by the host rather than by a component.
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
    // Three bumps bring count to 3, the last index CheckFields accepts for four bottles.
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
    // The script wrote a whole number, which a floating-point field takes; the reverse kind of
    // mismatch, text into an integer, is refused in a later test.
    EXPECT_FLOAT_EQ(gauge->level, 2);
    EXPECT_EQ(out.str(), "Gauge.bottles = [0, 0, 5, 0]\n");
}

TEST_F(Runner, FailedExpectIsStatusOneWithFoundAndExpected) {
    EXPECT_EQ(Run("frames 2\nexpect Gauge.count >= 1\nframes 1\n"), 1);
    EXPECT_NE(err.str().find("line 2: expect failed: Gauge.count is 0, expected >= 1"), std::string::npos)
        << err.str();
    EXPECT_EQ(gauge->frames, 2) << "the script stops at the failed line";
}

// Covers unknown names, wrong argument types, null references and indices. 1073741824 reads as an
// index but lies past the four bottles, so it is out of range. 4294967296 would turn into 0 if cut
// to 32 bits and quietly hit the first bottle, so it must be called a bad index instead, as must
// -1.
TEST_F(Runner, UnknownNamesAreStatusTwoNamingTheLine) {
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
    // The cases share one scene and one runner; a refused line leaves nothing behind that the next
    // case depends on.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
    }
}

// The first write stands and the second, one past the last bottle, is rolled back, so count ends
// at 2 and not at 4 or its initial 0.
TEST_F(Runner, AFailureNamesTheScriptAndAWriteTheComponentRefusesIsUndone) {
    EXPECT_EQ(Run("set Gauge.count 2\nset Gauge.count 4\n"), 2);
    EXPECT_EQ(gauge->count, 2);
    // Found at position 0, so the script name and line open the message rather than merely occur
    // in it.
    EXPECT_EQ(err.str().rfind("play.script: line 2: ", 0), 0u) << err.str();
}

// Content that failed to load ends the run at the line that was running, naming the failure.
TEST_F(Runner, AContentFailureEndsTheRunWithStatusTwo) {
    EXPECT_EQ(Run("frames 3\n"), 0);
    // Set between two runs: the three frames already counted stay, and the second script stops at
    // its first line before stepping the engine.
    engine.FailContent("Scenes/Marlune.scene.json: bad JSON");
    EXPECT_EQ(Run("frames 1000\nframes 1\n"), 2);
    EXPECT_EQ(gauge->frames, 3) << "no frame runs on broken content";
    EXPECT_NE(
        err.str().find("play.script: line 1: the game cannot go on: Scenes/Marlune.scene.json: bad JSON"),
        std::string::npos)
        << err.str();
}

// An expect takes no frame, so the Gauge must already have seen the press, or the release, in the
// frame that command ran.
TEST_F(Runner, InputCommandsTakeTheirFramesThroughTheInputQueue) {
    EXPECT_EQ(Run("press 10 10\nexpect Gauge.held == true\nrelease\nexpect Gauge.held == false\n"), 0)
        << err.str();
    EXPECT_EQ(gauge->frames, 2);
    EXPECT_EQ(Run("tap\nswipe left\n"), 0);
    // Two frames so far for press and release, then two for the tap and eight for the swipe: 12.
    EXPECT_EQ(gauge->frames, 2 + 2 + 8);
    EXPECT_EQ(Run("wait 0.5\n"), 0);
    // Half a second at 60 frames a second is 30 more, 42 in all.
    EXPECT_EQ(gauge->frames, 12 + 30);
}

TEST_F(Runner, ClockAndNetworkCommandsMoveThePlatform) {
    // Starts later than the time the script sets, so the clock command is also seen to move the
    // calendar backwards. Sixty frames then add one second and carry it over midnight.
    engine.calendar().Set(LocalDateTime::Parse("2026-12-21T10:00:00").value);
    EXPECT_EQ(Run("clock 2026-12-20T23:59:59\nframes 60\nnetwork off\n"), 0) << err.str();
    EXPECT_EQ(engine.calendar().Now().Format(), "2026-12-21T00:00:00") << "then it runs on with the frames";
    EXPECT_FALSE(engine.network().Reachable());
    // There is no month 13; the bad date is reported against its line.
    EXPECT_EQ(Run("clock 2026-13-01T00:00:00\n"), 2);
    EXPECT_NE(err.str().find("line 1"), std::string::npos);
}

// The count is 0, so the second line would fail if it ran; status 0 shows that quitting skips the
// rest.
TEST_F(Runner, QuitEndsTheScriptWithSuccess) {
    EXPECT_EQ(Run("app quit\nexpect Gauge.count == 99\n"), 0);
    EXPECT_TRUE(engine.quitRequested());
}

// Colours, vectors and lists compare as wholes and by their parts; children are reached by
// index and by name.
TEST_F(Runner, ColoursVectorsListsAndChildren) {
    // The tint's 0.5 and 0.25 are 127.5 and 63.75 out of 255, so they match the bytes 80 and 40
    // while 41 differs. A vector may leave out its zero third part, but a list must match in
    // length. A comparison that does not hold or makes no sense, such as a number against a
    // colour, gives 1; a path that leads nowhere gives 2.
    struct Case {
        const char* line;
        int status;
    } cases[] = {
        {"expect Gauge.tint == #FF800040", 0},
        {"expect Gauge.tint == #ff8000", 1}, // alpha 1 by default
        {"expect Gauge.tint != #FF800041", 0},
        {"expect Gauge.tint.g == 0.5", 0},
        {"expect Gauge.tint.a < 0.3", 0},
        {"expect Gauge.spot == [3, -4.5]", 0},
        {"expect Gauge.spot == [3, -4.5, 0]", 0},
        {"expect Gauge.spot == [3, 4.5]", 1},
        {"expect Gauge.spot.y == -4.5", 0},
        {"expect Gauge.bottles == [0, 0, 0, 0]", 0},
        {"expect Gauge.bottles == [0, 0, 0]", 1},
        {"expect Gauge.panel.children.size == 3", 0},
        {"expect Gauge.panel.children[1].name == \"Close Button\"", 0},
        {"expect Gauge.panel.children == [\"Title\", \"Close Button\", \"Tabs\"]", 0},
        {"expect Gauge.panel.child(\"Tabs\").active == true", 0},
        {"expect Gauge.panel.child(\"Close Button\") == \"Close Button\"", 0},
        {"expect Gauge.tint.x == 1", 2},
        {"expect Gauge.spot < [4, 4]", 1},
        {"expect Gauge.count == #FFFFFF", 1},
        {"get Gauge.panel.children[3]", 2},
        {"get Gauge.panel.child(\"Nothing\")", 2},
        {"get Gauge.panel.children.name", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string(c.line) + "\n"), c.status) << c.line << "\n" << err.str();
    EXPECT_EQ(Run("set Gauge.spot [7, 8]\nset Gauge.tint #00000080\nget Gauge.spot\n"), 0) << err.str();
    EXPECT_EQ(gauge->spot.x, 7);
    // The last two hex digits are the alpha: 80 is 128 out of 255.
    EXPECT_FLOAT_EQ(gauge->tint.a, 128 / 255.0f);
    // Vectors print with three parts even when two were written.
    EXPECT_EQ(out.str(), "Gauge.spot = [7, 8, 0]\n");
}

// The found side is printed in full with its third part, the expected side as the script wrote it.
TEST_F(Runner, FailedStructuredExpectShowsBothSides) {
    EXPECT_EQ(Run("expect Gauge.spot == [3, 4]\n"), 1);
    EXPECT_NE(err.str().find("expect failed: Gauge.spot is [3, -4.5, 0], expected == [3, 4]"),
              std::string::npos)
        << err.str();
}

// Arguments are checked by number and by type, with no conversion: 1 does not pass for a flag.
// Messages count arguments from 1, and two values given to a one-argument operation are reported
// as a list.
TEST_F(Runner, CallPassesSeveralArgumentsInOrder) {
    EXPECT_EQ(Run("call Gauge.Place 2 \"coins\" true\n"), 0) << err.str();
    EXPECT_EQ(gauge->placed, "2coins!");
    struct Case {
        const char* line;
        const char* fragment;
    } cases[] = {
        {"call Gauge.Place 2 \"coins\"\n", "operation Place takes 3 arguments"},
        {"call Gauge.Place \"coins\" 2 true\n", "takes an integer as argument 1, not a string"},
        {"call Gauge.Place 2 \"coins\" 1\n", "takes a flag as argument 3, not an integer"},
        {"call Gauge.Bump 1 2\n", "operation Bump takes an integer, not a list"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), 2) << c.line;
        EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
    }
}

TEST_F(Runner, TimeReadsTheClockAndSetsTheScale) {
    // Three frames bring the time to about 0.05 seconds. With the scale at 0 it stays there
    // through the next 60, below 0.06, while the unscaled time goes on to about 1.05.
    EXPECT_EQ(Run("frames 3\nexpect Time.timeScale == 1\nexpect Time.frameCount == 3\n"
                  "set Time.timeScale 0\nframes 60\nexpect Time.time < 0.06\nexpect Time.unscaledTime > 1\n"),
              0)
        << err.str();
    EXPECT_EQ(engine.time().timeScale(), 0);
    // Only the scale can be written, and not below zero; the frame count is read-only and speed is
    // no field of Time.
    EXPECT_EQ(Run("set Time.timeScale -1\n"), 2);
    EXPECT_EQ(Run("set Time.frameCount 2\n"), 2);
    EXPECT_EQ(Run("get Time.speed\n"), 2);
}

// Sixty frames are one second, half of the two-second Play clip, so its normalised time should be
// near 0.5; the margins allow for a few frames either way.
TEST_F(Runner, AnAnimatorShowsEachLayersStateAndNormalisedTime) {
    auto controller = ParseController(R"({"layers": [
        {"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]},
        {"name": "Music", "default": "Play", "states": [{"name": "Play", "clip": {"length": 2}},
                                                        {"name": "Stop", "clip": {"length": 1}}]}]})",
                                      "Test/Layers");
    ASSERT_TRUE(controller.Ok()) << controller.error;
    // Placed on the Gauge's own object, so a script can reach it through Gauge.Animator as well as
    // by its type name alone.
    auto* animator = gauge->gameObject().AddComponent<Animator>();
    animator->SetController(controller.value);
    EXPECT_EQ(Run("frames 60\n"
                  "expect Gauge.Animator.layers.size == 2\n"
                  "expect Gauge.Animator.layers[1].state == \"Play\"\n"
                  "expect Gauge.Animator.layers[1].time > 0.45\n"
                  "expect Gauge.Animator.layers[1].time < 0.55\n"
                  "expect Animator.layers[0].state == \"Idle\"\n"),
              0)
        << err.str();
    EXPECT_EQ(Run("get Animator.layers[2].state\n"), 2);
    EXPECT_NE(err.str().find("out of range (2 layers)"), std::string::npos) << err.str();
    EXPECT_EQ(Run("get Animator.layers[0].speed\n"), 2);
}

// A tap by path presses the centre of the element through the real input, so its button
// clicks; a hidden element cannot be tapped.
TEST_F(Runner, TapByPathPressesTheElementsCentre) {
    // At this size one reference pixel is half a screen pixel, which the rectangles below depend
    // on.
    engine.input().SetScreenSize(540, 960);
    GameObject* canvas = engine.world().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* element = engine.world().CreateObject("Bump", &canvas->transform());
    auto* rect = element->AddComponent<UiRect>();
    // Both anchors at the parent's lower left corner, so the local position is measured from
    // there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->size = {200, 100};
    element->transform().SetLocalPosition({300, 400, 0}); // reference pixels: half on screen
    element->AddComponent<Image>();
    auto* button = element->AddComponent<Button>();
    // A click calls Bump with 1, so count tells how many taps reached the button.
    button->target = gauge;
    button->operation = "Bump";
    button->argumentKind = ArgKind::Int;
    button->intArgument = 1;
    gauge->peer = nullptr;
    gauge->panel = element;
    EXPECT_EQ(Run("rect Gauge.panel\ntap Gauge.panel\n"), 0) << err.str();
    // The centre (300, 400) lands at (150, 200) on screen and the size becomes 100 by 50, so the
    // lower left corner is at (100, 175).
    EXPECT_EQ(out.str(), "Gauge.panel = x 100 y 175 width 100 height 50\n");
    EXPECT_EQ(gauge->count, 1);
    // Hidden elements still have a rectangle to report, marked as hidden, but a tap on one fails
    // like an unmet expectation, with status 1.
    element->SetActive(false);
    EXPECT_EQ(Run("tap Gauge.panel\n"), 1);
    EXPECT_NE(err.str().find("Gauge.panel is hidden"), std::string::npos) << err.str();
    EXPECT_EQ(Run("rect Gauge.panel\n"), 0);
    EXPECT_EQ(out.str(), "Gauge.panel = x 100 y 175 width 100 height 50 (hidden)\n");
    element->SetActive(true);
    // Reference x 3000 is 1500 on a screen 540 wide, so the centre cannot be pressed.
    element->transform().SetLocalPosition({3000, 400, 0});
    EXPECT_EQ(Run("tap Gauge.panel\n"), 1);
    EXPECT_NE(err.str().find("is not on the screen"), std::string::npos) << err.str();
    // A text field is no object at all, so this is status 2, a mistake in the script, rather than
    // 1.
    EXPECT_EQ(Run("tap Gauge.label\n"), 2);
    EXPECT_EQ(Run("tap Gauge\n"), 2) << "a component alone names its object, which has no rectangle";
    EXPECT_NE(err.str().find("has neither a UI rectangle nor a sprite"), std::string::npos) << err.str();
    // Still the single click from the first tap: none of the refused taps reached the button.
    EXPECT_EQ(gauge->count, 1);
}

// Makes a clip from its description alone, with no samples. The frame count sets how long it
// lasts: 0.5 seconds at 6000 a second is 3000 frames.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "sounds/" + name;
    clip->sampleRate = 6000;
    clip->channels = 1;
    clip->frames = static_cast<std::int64_t>(seconds * 6000);
    return clip;
}

// Adds two sources on objects named UI and Music; those names are what the sound listings print
// after "on" and what a script can filter by.
class Sounds : public Runner {
protected:
    void SetUp() override {
        // Must come first, since the gauge used below is created there.
        Runner::SetUp();
        ui = engine.world().CreateObject("UI")->AddComponent<AudioSource>();
        music = engine.world().CreateObject("Music")->AddComponent<AudioSource>();
        music->clip = Clip("Track 3", 10);
        music->loop = true;
        music->volume = 0.6f;
        gauge->peer = nullptr;
        // Lets a script name the music's object by path, as in "on Gauge.panel".
        gauge->panel = &music->gameObject();
        engine.Frame(1.0f / 60);
    }
    AudioSource* ui = nullptr;
    AudioSource* music = nullptr;
};

// sounds lists what started since the last sounds; expect sound asks whether a clip could be
// heard since then: started unmuted, or played on unmuted at a volume above 0.
TEST_F(Sounds, WhatWasHeardSinceTheMark) {
    music->Play();
    ui->PlayOneShot(Clip("Button_2", 0.2f), 0.8f);
    // The button clip lasts 0.2 seconds and is over well before the first sounds at 31 frames, so
    // it is not heard after that mark. The looping track plays on past it and still counts as
    // heard, yet the second listing prints "no sound" because nothing new started.
    EXPECT_EQ(Run("frames 1\nexpect sound Button_2\nexpect sound Button_*\nexpect sound * on UI\n"
                  "expect no sound Button_2 on Music\nframes 30\nsounds\nframes 5\n"
                  "expect sound \"Track 3\" on Gauge.panel\nexpect no sound Button_2\nsounds\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "Track 3 on Music volume 0.6 loop heard\n"
                         "Button_2 on UI volume 0.8 once heard\n"
                         "no sound\n");

    ui->mute = true;
    // Lasts six frames, so it is still playing when sounds moves the mark after two; being muted,
    // it must not count as heard on either side.
    ui->PlayOneShot(Clip("Coin", 0.1f), 0.2f);
    music->volume = 0;
    EXPECT_EQ(Run("frames 2\nsounds\nframes 10\nexpect no sound Coin\nexpect no sound Track*\n"), 0)
        << err.str();
    EXPECT_EQ(out.str(), "Coin on UI volume 0.2 once muted\n");
    // Raising the volume is enough: the track never restarted, but it can be heard again.
    music->volume = 0.5f;
    EXPECT_EQ(Run("frames 2\nexpect sound Track*\n"), 0) << err.str();
}

// The dump lists what sounds would, without moving its mark.
TEST_F(Sounds, TheDumpListsTheVoicesSinceTheMark) {
    ui->mute = true;
    ui->PlayOneShot(Clip("Bar", 0.5f));
    // One frame into a half-second clip, so it is still sounding although it started muted.
    EXPECT_EQ(Run("frames 1\ndump\n"), 0) << err.str();
    EXPECT_NE(out.str().find(R"("sounds": [
    {
      "clip": "Bar",
      "channel": "UI",
      "volume": 1.0,
      "loop": false,
      "start": "muted",
      "sounding": true
    }
  ])"),
              std::string::npos)
        << out.str();
    // The listing still has Bar, so the earlier dump left the mark alone. The sounds line then
    // moves it, and the second dump is empty even though the clip has not ended.
    EXPECT_EQ(Run("sounds\ndump\n"), 0);
    EXPECT_NE(out.str().find("Bar on UI volume 1 once muted\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(R"("sounds": [])"), std::string::npos) << out.str();
}

// The log keeps the latest voices: sounds says how many it lost, and an expectation that
// cannot see them all refuses to answer.
TEST_F(Sounds, VoicesBeyondTheLogAreCountedNotGuessed) {
    // Four more than the log holds, so the four earliest voices are dropped.
    for (size_t i = 0; i < RecordingAudioBackend::kLogLimit + 4; ++i)
        ui->PlayOneShot(Clip("Coin", 0.1f), 0.2f);
    // One of the dropped voices could have been Lightning, so neither yes nor no can be given and
    // the status is 2, not 1.
    EXPECT_EQ(Run("frames 1\nexpect no sound Lightning\n"), 2);
    EXPECT_NE(err.str().find("more than 256 voices started since the last sounds"), std::string::npos)
        << err.str();
    // Listing moves the mark past the lost voices, after which the same question can be answered.
    EXPECT_EQ(Run("sounds\nexpect no sound Lightning\n"), 0) << err.str();
    EXPECT_EQ(out.str().rfind("(4 earlier voices are no longer kept)\nCoin on UI volume 0.2 once heard\n", 0),
              0u)
        << out.str().substr(0, 120);
}

TEST_F(Sounds, AFailedSoundExpectListsWhatStarted) {
    ui->PlayOneShot(Clip("Bar", 0.5f));
    EXPECT_EQ(Run("frames 1\nexpect sound Lightning\n"), 1);
    EXPECT_NE(
        err.str().find(
            "line 2: expect failed: Lightning was not heard since the last sounds; started since then:"),
        std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("\n    Bar on UI volume 1 once heard"), std::string::npos) << err.str();
    // No sounds command has run, so Bar still counts as heard since the mark and the negative
    // expectation fails.
    EXPECT_EQ(Run("expect no sound Bar on UI\n"), 1);
    // A source path that does not resolve is an error in the script, not a sound that was missed.
    EXPECT_EQ(Run("expect sound Bar on Gauge.nothing\n"), 2);
}

// A sprite's rectangle is where the main camera shows it: a group's, its sprites' together.
TEST_F(Runner, ASpritesRectangleIsWhereTheCameraShowsIt) {
    engine.input().SetScreenSize(540, 960);
    GameObject* camera = engine.world().CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->orthographicSize = 5; // 10 units over 960 pixels
    GameObject* boat = engine.world().CreateObject("Boat");
    boat->transform().SetPosition({1, -2, 0});
    // Two parts side by side, each 1 wide and 2 high, which together cover x from 0 to 2 and y
    // from -3 to -1.
    for (float x : {-0.5f, 0.5f}) {
        GameObject* part = engine.world().CreateObject("Part", &boat->transform());
        part->transform().SetLocalPosition({x, 0, 0});
        part->AddComponent<SpriteRenderer>()->SetSize({1, 2});
    }
    gauge->panel = boat;
    EXPECT_EQ(Run("rect Gauge.panel\nrect Gauge.panel.children[1]\n"), 0) << err.str();
    // A unit is 96 pixels and the camera's centre is at (270, 480). The group therefore starts at
    // x 270 and at y 480 - 3 * 96 = 192, and is 192 wide. The second part starts one unit further
    // right, at 366, and is 96 wide.
    EXPECT_EQ(out.str(), "Gauge.panel = x 270 y 192 width 192 height 192\n"
                         "Gauge.panel.children[1] = x 366 y 192 width 96 height 192\n");
}

} // namespace
