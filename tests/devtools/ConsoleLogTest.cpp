// The developer console: the newest log message on top, the oldest line reused, subscribed only
// while its object is active.
#include "devtools/ConsoleLog.h"
#include "devtools/ConsoleToggle.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using game::ConsoleLog;

namespace {

class Console : public ::testing::Test {
protected:
    // A console of `lines` bare lines, each a Text.
    ConsoleLog& Make(int lines) {
        // The lines are made before the ConsoleLog is added, so they are already its children when
        // it comes to life.
        GameObject* console = engine.world().CreateObject("Console");
        for (int i = 0; i < lines; ++i)
            engine.world().CreateObject(std::to_string(i), &console->transform())->AddComponent<Text>();
        return *console->AddComponent<ConsoleLog>();
    }
    // The lines' texts from the first child to the last.
    static std::vector<std::string> Lines(const ConsoleLog& console) {
        // Child order is the order on screen, so these lists check the reordering of the lines as
        // well as their texts. Each child needs a Text, as Make gives it.
        std::vector<std::string> texts;
        for (int i = 0; i < console.transform().childCount(); ++i)
            texts.push_back(console.transform().GetChild(i)->gameObject().GetComponent<Text>()->text);
        return texts;
    }
    TestEngine engine;
};

// Messages 1 and 2 fill lines that messages 6 and 7 take over, so the number of lines stays five.
// The separator is written even when no stack trace follows it.
TEST_F(Console, FiveLinesAfterSevenMessagesShowTheLastFiveNewestOnTop) {
    ConsoleLog& console = Make(5);
    for (int i = 1; i <= 7; ++i)
        engine.log().Info("message " + std::to_string(i));
    EXPECT_EQ(Lines(console),
              (std::vector<std::string>{"message 7 - - - ", "message 6 - - - ", "message 5 - - - ",
                                        "message 4 - - - ", "message 3 - - - "}));
}

TEST_F(Console, ALineIsTheMessageAndItsStackTraceWhateverTheLevel) {
    ConsoleLog& console = Make(3);
    // Called directly, as this is how the test can hand over a stack trace; the warning after it
    // goes through the log and arrives without one.
    console.LogMessage("boom", "at Frame()", LogLevel::Error);
    engine.log().Warning("careful");
    console.LogMessage("plain", "", LogLevel::Info);
    EXPECT_EQ(Lines(console),
              (std::vector<std::string>{"plain - - - ", "careful - - - ", "boom - - - at Frame()"}));
    // Clearing empties the texts but keeps all three lines for reuse.
    console.Clear();
    EXPECT_EQ(Lines(console), (std::vector<std::string>{"", "", ""}));
}

TEST_F(Console, ReceivesOnlyWhileItsObjectIsActive) {
    ConsoleLog& console = Make(2);
    // The engine may have subscribers of its own, so the counts are compared with this one, which
    // includes the console: one less while it is hidden, and again after it is destroyed.
    std::size_t before = engine.log().SubscriberCount();
    console.gameObject().SetActive(false);
    EXPECT_EQ(engine.log().SubscriberCount(), before - 1);
    engine.log().Info("unseen");
    EXPECT_EQ(Lines(console), (std::vector<std::string>{"", ""}));
    console.gameObject().SetActive(true);
    engine.log().Info("seen");
    EXPECT_EQ(Lines(console)[0], "seen - - - ");
    engine.world().DestroyImmediate(&console.gameObject());
    EXPECT_EQ(engine.log().SubscriberCount(), before - 1);
    // There is nothing left to read here; the message only has to pass without reaching the
    // destroyed console.
    engine.log().Info("after the console is gone");
}

TEST_F(Console, TheDeveloperConsoleStacksItsLinesNewestOnTopAndTheBackquoteKeyHidesIt) {
    std::string error;
    auto tools = engine.resources().Load<Template>("Developer/Tools", error);
    ASSERT_TRUE(tools) << error;
    GameObject* copy = Instantiate(tools);
    ConsoleLog* console = copy->GetComponentInChildren<ConsoleLog>();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->isActiveAndEnabled()) << "shown in developer mode from the start";
    for (int i = 1; i <= 7; ++i)
        engine.log().Info(std::to_string(i));
    // The frame lets the layout place the reordered lines before their positions are compared; y
    // grows upward, so a lower line has the smaller y.
    engine.Frame(1.0f / 60);
    Transform& lines = console->transform();
    for (int i = 1; i < lines.childCount(); ++i)
        EXPECT_LT(lines.GetChild(i)->localPosition().y, lines.GetChild(i - 1)->localPosition().y)
            << "line " << i << " sits below line " << i - 1;
    EXPECT_EQ(lines.GetChild(0)->gameObject().GetComponent<Text>()->text, "7 - - - ");

    auto* toggle = copy->GetComponent<game::ConsoleToggle>();
    ASSERT_NE(toggle, nullptr);
    // The queued key takes effect in the next frame and hides the console; the direct call to
    // Toggle then brings it back.
    engine.input().QueueKeyDown(Key::Backquote);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(console->isActiveAndEnabled());
    toggle->Toggle();
    EXPECT_TRUE(console->isActiveAndEnabled());
}

} // namespace
