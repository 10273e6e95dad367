/*
 * Feeds argument lists straight to ParseCommandLine and checks the result: Ok() with the options
 * in value, or a refusal with its reason in error. The lists hold the arguments alone, with no
 * program name in front. Accepted lists are checked field by field; refused ones run in loops that
 * print the list at fault. The tests share no state, so their order does not matter.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using marlune::ParseCommandLine;

namespace {

TEST(CommandLine, OptionsAndErrors) {
    // Plain flags are mixed with options that take the next argument, so a parser that took one
    // argument too many or too few would upset the options behind it. The lone "-" must pass as a
    // value although it starts with a dash.
    auto o = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--clock",
                               "2026-12-20T10:00:00", "--script", "-", "--size", "600x1000", "--developer"});
    ASSERT_TRUE(o.Ok()) << o.error;
    EXPECT_TRUE(o.value.headless);
    EXPECT_TRUE(o.value.developer);
    EXPECT_EQ(o.value.seed, 7u);
    EXPECT_EQ(o.value.width, 600);
    EXPECT_EQ(o.value.height, 1000);
    EXPECT_EQ(o.value.script, "-");
    // Each list breaks one rule: a value left out or empty, an unknown option, a day that does not
    // exist (30 February), a number with a sign, a space or a tail, a size without exactly two
    // parts. 10x10 and 9000x960 are well formed and still refused, so a size has a lower and an
    // upper bound. 18446744073709551616 is 2^64, one more than 64 bits can hold.
    for (auto bad : std::vector<std::vector<std::string>>{{"--seed", "-1"},
                                                          {"--seed"},
                                                          {"--clock", "2026-02-30T00:00:00"},
                                                          {"--size", "100"},
                                                          {"--size", "10x10"},
                                                          {"--bogus"},
                                                          {"--autopilot="},
                                                          {"--soak"},
                                                          {"--soak", "0"},
                                                          {"--soak", "3x"},
                                                          {"--soak", " 5"},
                                                          {"--soak", "+5"},
                                                          {"--seed", "18446744073709551616"},
                                                          {"--size", "540x"},
                                                          {"--size", "x960"},
                                                          {"--size", "540x960x"},
                                                          {"--size", "9000x960"}})
        EXPECT_FALSE(ParseCommandLine(bad).Ok()) << bad[0] << " " << bad.back();
    // 2^64 - 1, the largest unsigned 64-bit number, must come through exactly; a detour through a
    // signed or floating type would lose it.
    auto largest = ParseCommandLine({"--seed", "18446744073709551615"});
    ASSERT_TRUE(largest.Ok()) << largest.error;
    EXPECT_EQ(largest.value.seed, 18446744073709551615ull);
}

TEST(CommandLine, ExportAndImportOfTheSave) {
    auto exported = ParseCommandLine({"--data-dir", "d", "--export-save", "code.txt"});
    ASSERT_TRUE(exported.Ok()) << exported.error;
    EXPECT_EQ(exported.value.exportSave, "code.txt");
    // An option that was not given leaves its string empty. An empty path, refused below, could
    // not be told from that.
    EXPECT_EQ(exported.value.importSave, "");
    auto imported = ParseCommandLine({"--import-save", "code.txt"});
    ASSERT_TRUE(imported.Ok()) << imported.error;
    EXPECT_EQ(imported.value.importSave, "code.txt");
    for (auto bad : std::vector<std::vector<std::string>>{{"--export-save"},
                                                          {"--import-save"},
                                                          {"--export-save", ""},
                                                          {"--export-save", "a", "--import-save", "b"}})
        EXPECT_FALSE(ParseCommandLine(bad).Ok()) << bad[0] << " " << bad.back();
}

TEST(CommandLine, AutopilotAndSoak) {
    // The level goes behind an equals sign; the bare option means the expert, and no option at all
    // leaves the field empty.
    EXPECT_EQ(ParseCommandLine({"--autopilot"}).value.autopilot, "expert");
    EXPECT_EQ(ParseCommandLine({"--autopilot=beginner"}).value.autopilot, "beginner");
    EXPECT_EQ(ParseCommandLine({}).value.autopilot, "");
    auto o = ParseCommandLine({"--soak", "25"});
    ASSERT_TRUE(o.Ok()) << o.error;
    EXPECT_EQ(o.value.soak, 25);
}

} // namespace

TEST(CommandLine, DeviceTraits) {
    struct Case {
        const char* traits;
        bool vibrates, handheld, reducedMotion;
    };
    for (const Case& c :
         {Case{"none", false, false, false}, Case{"vibrate", true, false, false},
          Case{"handheld,vibrate", true, true, false}, Case{"reduced-motion", false, false, true},
          Case{"vibrate,handheld,reduced-motion", true, true, true}}) {
        auto o = ParseCommandLine({"--device", c.traits});
        ASSERT_TRUE(o.Ok()) << c.traits << ": " << o.error;
        EXPECT_TRUE(o.value.standInDevice) << c.traits;
        EXPECT_EQ(o.value.deviceVibrates, c.vibrates) << c.traits;
        EXPECT_EQ(o.value.deviceHandheld, c.handheld) << c.traits;
        EXPECT_EQ(o.value.deviceReducedMotion, c.reducedMotion) << c.traits;
    }
    EXPECT_FALSE(ParseCommandLine({}).value.standInDevice);
    for (const char* bad : {"", "phone", "vibrate,", "none,vibrate", "vibrate;handheld"}) {
        auto o = ParseCommandLine({"--device", bad});
        EXPECT_FALSE(o.Ok()) << "\"" << bad << "\"";
        EXPECT_NE(o.error.find("--device"), std::string::npos) << o.error;
    }
    EXPECT_FALSE(ParseCommandLine({"--device"}).Ok());
}
