/*
 * Feeds script text to ParseScript and literals to ParseLiteral, and checks the commands, or the
 * error, that come back. A script that parses gives one entry for each command, holding its line,
 * verb, words and typed literal; a script that does not gives an error naming the line at fault.
 * The last test goes through ScriptLoop instead, with paths that cannot be read as a script. Sizes
 * and success are asserted before entries are indexed, since vector indexing is unchecked.
 */
#include "platform/headless/Script.h"
#include "platform/engine/Engine.h"
#include "platform/headless/ScriptLoop.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Script, ParsesEveryCommandWithLineNumbers) {
    auto r = ParseScript("# a comment\n"
                         "frames 3\n"
                         "\n"
                         "tap 10 20   # trailing comment\n"
                         "expect PlayerController.currentScoreText.text == \"000042\"\n"
                         "set DontDestroy.bottlePicked[2] 5\n"
                         "call Generator.SetSegment 12\n"
                         "swipe left 31\n"
                         "wait 0.5\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.value.size(), 7u);
    EXPECT_EQ(r.value[0].line, 2);
    EXPECT_EQ(r.value[1].words, (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(r.value[2].line, 5);
    EXPECT_EQ(r.value[2].literal.kind, ValueKind::String);
    // The quotes make this a string, so the leading zeros survive; as an integer it would equal
    // 42.
    EXPECT_EQ(r.value[2].literal.s, "000042");
    EXPECT_EQ(r.value[3].literal.kind, ValueKind::Int);
    // The single argument of a call is readable through literal as well; calls of several
    // arguments are checked through arguments below.
    EXPECT_EQ(r.value[4].literal.i, 12);
    EXPECT_EQ(r.value[6].verb, "wait");
}

TEST(Script, LiteralsKeepTheirKinds) {
    struct Case {
        const char* text;
        ValueKind kind;
    } cases[] = {{"3", ValueKind::Int},     {"-3", ValueKind::Int},    {"0.25", ValueKind::Float},
                 {"1e3", ValueKind::Float}, {"true", ValueKind::Bool}, {"null", ValueKind::None}};
    for (const Case& c : cases) {
        auto v = ParseLiteral(c.text);
        ASSERT_TRUE(v.Ok()) << c.text;
        EXPECT_EQ(v.value.kind, c.kind) << c.text;
    }
    // A bare word is no string: text needs quotes. The integer on the next line is too large for
    // 32 bits and is refused, not turned into a float.
    EXPECT_FALSE(ParseLiteral("word").Ok());
    EXPECT_FALSE(ParseLiteral("99999999999").Ok());
}

// The forms that carry more than words: colours (not comments), lists, paths with quoted
// names, a tap by path, calls of several arguments and the sound expectations.
TEST(Script, NewFormsKeepTheirParts) {
    auto r = ParseScript("expect A.tint == #FF800040 # a comment after a colour\n"
                         "set A.spot [1.5, -2]\n"
                         "expect A.panel.child(\"Close Button\").active == true\n"
                         "tap Panels.shopPanel.children[2]\n"
                         "call Bill.Regulate 100 \"Coin\"\n"
                         "expect no sound Button_* on Audio.uiSounds\n"
                         "expect sound \"Track 3\"\n"
                         "#FFFFFF alone is a comment line, as is #abc\n"
                         "set A.names [\"a, b\", [1, 2], []]\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    // Nine lines but eight commands: the line that starts with #FFFFFF is a comment, because a
    // colour counts only where a value is expected.
    ASSERT_EQ(r.value.size(), 8u);
    EXPECT_EQ(r.value[0].literal.kind, ValueKind::Color);
    // The digits go red, green, blue, alpha: in #FF800040 green is 0x80, or 128, and alpha is
    // 0x40, or 64, each divided by 255.
    EXPECT_FLOAT_EQ(r.value[0].literal.c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(r.value[0].literal.c.a, 64 / 255.0f);
    EXPECT_EQ(ToString(r.value[1].literal), "[1.5, -2]");
    // A path keeps the quotes around a name inside it, whereas the quoted clip name "Track 3"
    // below loses them.
    EXPECT_EQ(r.value[2].words[0], "A.panel.child(\"Close Button\").active");
    EXPECT_EQ(r.value[3].words, (std::vector<std::string>{"Panels.shopPanel.children[2]"}));
    ASSERT_EQ(r.value[4].arguments.size(), 2u);
    EXPECT_EQ(r.value[4].arguments[1].s, "Coin");
    // The verb takes in all three words, and the "on" between clip and channel is dropped, which
    // leaves two words.
    EXPECT_EQ(r.value[5].verb, "expect no sound");
    EXPECT_EQ(r.value[5].words, (std::vector<std::string>{"Button_*", "Audio.uiSounds"}));
    EXPECT_EQ(r.value[6].verb, "expect sound");
    EXPECT_EQ(r.value[6].words, (std::vector<std::string>{"Track 3"}));
    // Printing the list back shows its structure: the comma inside the quotes splits nothing, and
    // the nested and empty lists remain items of their own.
    EXPECT_EQ(ToString(r.value[7].literal), "[\"a, b\", [1, 2], []]");
}

// A script is read a line at a time: a line longer than the limit is refused without holding
// it, and the lines before it were read as commands.
TEST(Script, AnOverlongLineIsRefusedNamingIt) {
    // The second line is the limit plus the two bytes of "# ", so it is too long even though it is
    // only a comment.
    std::string text = "frames 1\n# " + std::string(kMaxScriptLine, 'x') + "\nframes 2\n";
    auto r = ParseScript(text);
    ASSERT_FALSE(r.Ok());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.error.rfind("line 2: longer than 65536 bytes", 0), 0u) << r.error.substr(0, 80);
    EXPECT_LT(r.error.size(), 200u) << "the message quotes only the line's start";
    // Two bytes of "# " and the limit less two make a line of exactly the limit, which is still
    // accepted.
    EXPECT_TRUE(ParseScript("frames 1\n# " + std::string(kMaxScriptLine - 2, 'x') + "\n").Ok());
}

TEST(Script, MalformedLinesNameTheirLine) {
    // Each fragment is the part of the message that matters, with its line number; the text around
    // it may change without failing the test. A command with several ways to go wrong has a row
    // for each, so a new check in the parser needs a row here.
    struct Case {
        const char* script;
        const char* fragment;
    } cases[] = {
        {"frames 1\nfly away\n", "line 2: unknown command \"fly\""},
        {"frames x\n", "line 1: not a number: x"},
        {"frames 1.5\n", "line 1: frames takes a whole number"},
        {"tap 10\n", "line 1: tap takes both X and Y"},
        {"expect A.b ~ 3\n", "line 1: unknown comparison ~"},
        {"set A.b\n", "line 1: set takes 2 arguments, not 1"},
        {"set A.b \"open\n", "line 1: unterminated string"},
        {"swipe sideways\n", "line 1: swipe goes left, right, up or down"},
        {"key q\n", "line 1: unknown key q"},
        {"app sleep\n", "line 1: app takes pause, resume, quit or kill"},
        {"\n\nexpect A.b == word\n", "line 3: not a value: word"},
        {"call Generator\n", "line 1: call takes Component.Operation"},
        {"frames 99999999999\n", "line 1: frames takes a whole number from 0 to 216000"},
        {"frames -1\n", "line 1: frames takes a whole number from 0"},
        {"wait 1e10\n", "line 1: wait takes 0 to 3600 seconds"},
        {"wait 1e999\n", "line 1: number out of range: 1e999"},
        {"tap 1e999 10\n", "line 1: number out of range: 1e999"},
        {"swipe left 5e6\n", "line 1: number out of range: 5e6"},
        {"set A.b 1e999\n", "line 1: number out of range: 1e999"},
        {"set A.b 99999999999\n", "line 1: integer out of range"},
        {"screenshot shot.jpg\n", "line 1: screenshot takes a file name ending in .png"},
        {"frames 1 2\n", "line 1: frames takes 1 arguments, not 2"},
        {"tap 1 2 3\n", "line 1: tap takes 0 to 2 arguments, not 3"},
        {"tap here 2\n", "line 1: not a number: here"},
        {"expect sound\n", "line 1: expect sound takes CLIP [on CHANNEL]"},
        {"expect no sound A B\n", "line 1: expect no sound takes CLIP [on CHANNEL]"},
        {"expect A.b ==\n", "line 1: expect takes PATH OP VALUE"},
        {"expect A.b == #12345\n", "line 1: expect takes PATH OP VALUE"}, // a comment, not a colour
        {"expect A.b == #GG0000\n", "line 1: expect takes PATH OP VALUE"},
        {"set A.b [1, 2\n", "line 1: missing ] in [1, 2"},
        {"set A.b [1,, 2]\n", "line 1: empty item in a list"},
        {"set A.b [word]\n", "line 1: not a value: word"},
        {"set A.b [[[[[[[[[[1]]]]]]]]]]\n", "line 1: lists nested too deep"},
        {"call A.B 1 2 3 4 5 6 7 8 9\n", "line 1: call takes Component.Operation and up to 8 arguments"},
        {"sounds now\n", "line 1: sounds takes 0 arguments, not 1"},
        {"rect\n", "line 1: rect takes 1 arguments, not 0"},
        {"set A.b 0x10\n", "line 1: not a value: 0x10"}, // not read as 16
        {"frames 0x10\n", "line 1: not a number: 0x10"},
    };
    for (const Case& c : cases) {
        auto r = ParseScript(c.script);
        // Stops the whole table at the first script that parses, as there would be no error to
        // search.
        ASSERT_FALSE(r.Ok()) << c.script;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

} // namespace

namespace {

// A script that is not a readable file is refused with its reason before anything runs.
TEST(HeadlessScript, ADirectoryOrMissingFileIsRefused) {
    const std::string dir = ::testing::TempDir();
    // A directory exists but holds no script text, and the second path does not exist at all; both
    // must give exit code 2 and a message with the path in it.
    for (const std::string& path : {dir, dir + "/no-such-script"}) {
        platform::Engine engine;
        testing::internal::CaptureStderr();
        // EXPECT, not ASSERT: a failed ASSERT would return before the capture below is ended, and
        // stderr would stay captured for later tests.
        EXPECT_EQ(platform::ScriptLoop(path, "", {}).Run(engine), 2) << path;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
}

} // namespace
