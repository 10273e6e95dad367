// The player's choices kept in the settings file: read back as they were written, the file's
// other keys kept, and a file that is not a JSON object never overwritten.
#include "platform/system/PlatformSettings.h"

#include "TempDirectory.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::DataDirectory;
using platform::Files;
using platform::Log;
using platform::LogLevel;
using platform::PlatformSettings;

namespace {

// Each test gets its own fixture object, so it starts with an empty directory and an empty error
// list.
class ChoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so nothing is written to a
        // path that was never made.
        ASSERT_FALSE(temp.Path().empty());
        dir = DataDirectory::Open(temp.Path()).value;
        // Only messages at Error level are collected; other levels do not affect the counts in the
        // tests.
        log.Subscribe([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error)
                errors.push_back(message);
        });
    }
    void Write(const std::string& text) {
        ASSERT_TRUE(
            Files::Write(temp / "settings.json", std::vector<std::uint8_t>(text.begin(), text.end())).Ok());
    }
    std::string Read() {
        auto bytes = Files::Read(temp / "settings.json");
        // A failed read gives the error in brackets, so a comparison fails with the reason in
        // view.
        return bytes.Ok() ? std::string(bytes.value.begin(), bytes.value.end()) : "(" + bytes.error + ")";
    }
    // Reads the file again on each call, so a second Load shows what reached the disk and not what
    // an earlier object remembers.
    PlatformSettings Load() { return PlatformSettings::Load(dir, "settings.json", log); }

    // Declared first and so destroyed last: the directory is removed after the members that were
    // set up with it.
    TempDirectory temp;
    DataDirectory dir;
    Log log;
    std::vector<std::string> errors;
};

TEST_F(ChoicesTest, ChoicesStoredAreReadBackAndTheFilesOtherKeysStay) {
    Write(R"({"rewardedUnitId": "unit-7", "networkReachable": false, "choices": {"old": true}})");
    PlatformSettings settings = Load();
    EXPECT_EQ(settings.fileName, "settings.json");
    EXPECT_EQ(settings.choices, (std::map<std::string, bool>{{"old", true}}));
    // Replaces the whole map, so "old" must be gone from the file afterwards: storing does not
    // merge with the choices already there.
    settings.choices = {{"tapSteering", true}, {"vibration", false}};
    ASSERT_TRUE(settings.StoreChoices(dir).Ok());

    PlatformSettings again = Load();
    EXPECT_EQ(again.choices, (std::map<std::string, bool>{{"tapSteering", true}, {"vibration", false}}));
    EXPECT_EQ(again.rewardedUnitId, "unit-7");
    EXPECT_FALSE(again.networkReachable);
    // The message is built only on failure, when the list has a first element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ChoicesTest, AMissingFileIsCreatedWithTheChoicesAlone) {
    // Loading a missing file still gives settings that can be stored under that name.
    PlatformSettings settings = Load();
    settings.choices["reduceFlashing"] = true;
    ASSERT_TRUE(settings.StoreChoices(dir).Ok());
    EXPECT_EQ(Load().choices, (std::map<std::string, bool>{{"reduceFlashing", true}}));
    // Compared with a default-built object, so the test does not depend on what the default is.
    EXPECT_EQ(Load().adApplicationId, PlatformSettings{}.adApplicationId);
}

TEST_F(ChoicesTest, AFileThatIsNotAJsonObjectIsLeftAsItIs) {
    // The first text is cut off in the middle; the other two are valid JSON but have no keys to
    // keep choices under.
    for (const char* text : {"{\"rewardedUnitId\": \"unit-7\",", "[1, 2]", "\"text\""}) {
        Write(text);
        PlatformSettings settings = Load();
        settings.choices["tapSteering"] = true;
        platform::Status stored = settings.StoreChoices(dir);
        EXPECT_FALSE(stored.Ok()) << text;
        EXPECT_NE(stored.error.find("settings.json"), std::string::npos) << stored.error;
        // Compares the whole text, so even a change of spacing would count as overwriting.
        EXPECT_EQ(Read(), text);
    }
}

TEST_F(ChoicesTest, WithoutAFileNameNothingIsWrittenAndTheFailureSaysSo) {
    // Built directly and not through Load, so it was never given a file name.
    PlatformSettings settings;
    settings.choices["tapSteering"] = true;
    platform::Status stored = settings.StoreChoices(dir);
    EXPECT_FALSE(stored.Ok());
    EXPECT_FALSE(Files::Exists(temp / "settings.json"));
}

TEST_F(ChoicesTest, ChoicesThatAreNotTrueOrFalseAreLoggedAndSkipped) {
    Write(R"({"choices": {"tapSteering": true, "vibration": "yes", "reduceFlashing": 1}})");
    // The number 1 does not pass for true. The good entry survives beside two bad ones, and each
    // bad one logs its own error.
    EXPECT_EQ(Load().choices, (std::map<std::string, bool>{{"tapSteering", true}}));
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& e : errors)
        EXPECT_NE(e.find("must be true or false"), std::string::npos) << e;
    // The list keeps growing across loads; without this the last count would be 3.
    errors.clear();
    // Here the value of "choices" is itself of the wrong kind, which gives one error and an empty
    // map.
    Write(R"({"choices": [true]})");
    EXPECT_TRUE(Load().choices.empty());
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
