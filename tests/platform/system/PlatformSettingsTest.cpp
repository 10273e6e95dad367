/*
 * Loads settings from a JSON file in a temporary data directory and checks both the resulting
 * fields and the messages logged on the way. The fixture opens the directory, subscribes to the
 * log and collects every message with its level, so a test writes a file, calls Load and then
 * inspects the two results. Load always gives back usable settings: a missing file is silent, a
 * broken file costs all fields, and a bad field costs only itself. Problems are told apart by
 * level, errors for unusable input and warnings for unknown keys.
 */
#include "platform/system/PlatformSettings.h"

#include "TempDirectory.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using platform::DataDirectory;
using platform::Files;
using platform::Log;
using platform::LogLevel;
using platform::PlatformSettings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        auto opened = DataDirectory::Open(temp.Path());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        dir = opened.value;
        // Subscribed last, so that `messages` holds only what is logged after the directory has
        // been opened.
        log.Subscribe(
            [this](LogLevel level, const std::string& message) { messages.emplace_back(level, message); });
    }

    // The ASSERT leaves only this helper, not the calling test, which would go on with no settings
    // file; the failure is still reported.
    void WriteSettings(const std::string& text) {
        ASSERT_TRUE(
            Files::Write(temp / "settings.json", std::vector<std::uint8_t>(text.begin(), text.end())).Ok());
    }

    // The messages logged at `level`.
    std::vector<std::string> Logged(LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [l, text] : messages) {
            if (l == level) {
                found.push_back(text);
            }
        }
        return found;
    }

    // What every field should hold, written out here so that a changed default shows.
    struct Expected {
        const char* adApplicationId;
        const char* interstitialUnitId;
        const char* rewardedUnitId;
        float standInVideoSeconds, standInLoadSeconds;
        bool standInLoadsFail, networkReachable;
    };
    // Kept apart from the defaults in `PlatformSettings`: changing one there fails these tests
    // until this line is changed too.
    static constexpr Expected kDefaults{
        "stand-in-app", "stand-in-interstitial", "stand-in-rewarded", 5.0f, 1.0f, false, true};

    // Floats are compared exactly. That works because the values used, such as 2.5 and 5, have
    // exact binary forms; a value like 0.1 would need the same rounding on both sides.
    static void ExpectFields(const PlatformSettings& s, const Expected& e) {
        EXPECT_EQ(s.adApplicationId, e.adApplicationId);
        EXPECT_EQ(s.interstitialUnitId, e.interstitialUnitId);
        EXPECT_EQ(s.rewardedUnitId, e.rewardedUnitId);
        EXPECT_EQ(s.standInVideoSeconds, e.standInVideoSeconds);
        EXPECT_EQ(s.standInLoadSeconds, e.standInLoadSeconds);
        EXPECT_EQ(s.standInLoadsFail, e.standInLoadsFail);
        EXPECT_EQ(s.networkReachable, e.networkReachable);
    }
    static void ExpectDefaults(const PlatformSettings& s) { ExpectFields(s, kDefaults); }

    TempDirectory temp;
    DataDirectory dir;
    // No echo file: messages go to the subscriber only.
    Log log{nullptr};
    std::vector<std::pair<LogLevel, std::string>> messages;
};

} // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaultsQuietly) {
    // A first start without a settings file is a normal case, so not even a warning is expected.
    ExpectDefaults(PlatformSettings::Load(dir, "settings.json", log));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsTest, ReadsEveryField) {
    // Every value differs from its default, so a field that was skipped would show. A load time of
    // 0 is accepted; the negative one further down is not.
    WriteSettings(R"({"adApplicationId": "app-1", "interstitialUnitId": "inter-2", "rewardedUnitId": "rew-3",
                      "standInVideoSeconds": 2.5, "standInLoadSeconds": 0, "standInLoadsFail": true,
                      "networkReachable": false})");
    const PlatformSettings s = PlatformSettings::Load(dir, "settings.json", log);
    ExpectFields(s, {"app-1", "inter-2", "rew-3", 2.5f, 0.0f, true, false});
    EXPECT_TRUE(messages.empty());
}

TEST_F(SettingsTest, MalformedFileLogsAnErrorNamingTheFileAndUsesTheDefaults) {
    // In order: an object cut short, no JSON at all, an empty file, valid JSON whose top level is
    // not an object (twice), and a number too large for a double. The first holds a readable
    // `networkReachable` of false, yet the default of true is expected, so nothing is kept from a
    // file that fails to parse.
    for (const char* text : {"{\"networkReachable\": false", "not json", "", "[1, 2]", "\"text\"",
                             "{\"standInVideoSeconds\": 1e999}"}) {
        // Cleared for each text, so that the count of one error below belongs to this file alone.
        messages.clear();
        WriteSettings(text);
        ExpectDefaults(PlatformSettings::Load(dir, "settings.json", log));
        const auto errors = Logged(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(temp / "settings.json"), std::string::npos) << errors[0];
    }
}

TEST_F(SettingsTest, FieldsOfTheWrongTypeAreLoggedAndKeepTheirDefaults) {
    // Five fields are wrong: a number for a string, an empty string, a string for a number, a
    // negative time and a string for a bool. `colour` is a key that the settings do not know.
    WriteSettings(R"({"adApplicationId": 12, "rewardedUnitId": "", "interstitialUnitId": "inter-ok",
                      "standInVideoSeconds": "long", "standInLoadSeconds": -1,
                      "standInLoadsFail": "yes", "networkReachable": false, "colour": "blue"})");
    const PlatformSettings s = PlatformSettings::Load(dir, "settings.json", log);
    // Only the two fields that were right are read.
    ExpectFields(s, {"stand-in-app", "inter-ok", "stand-in-rewarded", 5.0f, 1.0f, false, false});

    const auto errors = Logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 5u);
    for (const char* key : {"adApplicationId", "rewardedUnitId", "standInVideoSeconds", "standInLoadSeconds",
                            "standInLoadsFail"}) {
        bool named = false;
        for (const std::string& error : errors) {
            // The key and the file name have to appear in the same message, so that one line is
            // enough to find the mistake.
            named = named || (error.find(key) != std::string::npos &&
                              error.find("settings.json") != std::string::npos);
        }
        EXPECT_TRUE(named) << key;
    }
    // An unknown key is only a warning, since no setting is lost by ignoring it.
    const auto warnings = Logged(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("colour"), std::string::npos);
}

TEST_F(SettingsTest, UnreadableFileIsAnErrorNotACrash) {
    // A directory under the file's name exists but cannot be read as a file, so this is not the
    // quiet missing-file case.
    std::filesystem::create_directory(temp / "settings.json");
    ExpectDefaults(PlatformSettings::Load(dir, "settings.json", log));
    const auto errors = Logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(temp / "settings.json"), std::string::npos) << errors[0];

    // A default-constructed `DataDirectory` was never opened. The messages are not cleared in
    // between, so this second error brings the count to 2.
    ExpectDefaults(PlatformSettings::Load(DataDirectory(), "settings.json", log));
    EXPECT_EQ(Logged(LogLevel::Error).size(), 2u);
}
