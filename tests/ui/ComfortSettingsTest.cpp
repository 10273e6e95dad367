// The comfort rows of the settings drop-down: where each setting starts (the player's kept
// choice, else the device), how a change is kept, and the vibrations the run asks for.
#include "ui/Settings.h"

#include "platform/system/DataDirectory.h"
#include "platform/system/Device.h"
#include "platform/system/Log.h"
#include "platform/system/PlatformSettings.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "ui/SettingSwitch.h"

#include "tests/run/BoatFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

using platform::StandInDevice;

namespace {

// Name the expected state of the three switches in the table below; the last column, whether the
// vibration row is shown, uses plain true and false.
constexpr bool kOn = true, kOff = false;

// One row of the table: the device and the kept choices go in, and the four flags at the end are
// what the settings must show after the boot.
struct Start {
    const char* what;
    std::optional<StandInDevice::Traits> device; // none: the platform's null device
    std::map<std::string, bool> kept;            // choices in the settings file
    bool tapSteering, reduceFlashing, vibration, vibrationRow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Start.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Start& start, std::ostream* out) {
    *out << start.what;
}

class ComfortStartTest : public GameTest, public ::testing::WithParamInterface<Start> {};

TEST_P(ComfortStartTest, EachSettingStartsAsTheKeptChoiceOrElseAsTheDeviceSays) {
    const Start& c = GetParam();
    // The device and the kept choices must both be in place before Boot, because the settings take
    // their starting values while the scene comes up.
    if (c.device)
        engine.SetDevice(std::make_unique<StandInDevice>(*c.device));
    engine.settings().choices = c.kept;
    Boot();
    game::Settings& set = *scripts().set;
    EXPECT_EQ(set.tapSteering, c.tapSteering);
    EXPECT_EQ(set.reduceFlashing, c.reduceFlashing);
    EXPECT_EQ(set.vibration, c.vibration);
    // The row follows what the device can do, not the switch: it is shown on a device that
    // vibrates even when vibration starts off.
    EXPECT_EQ(set.vibrationRow->activeSelf(), c.vibrationRow);
    // Each switch says so in words.
    auto says = [](const game::SettingSwitch& s) { return s.state->text; };
    EXPECT_EQ(says(*set.tapSteeringSwitch), c.tapSteering ? "On" : "Off");
    EXPECT_EQ(says(*set.reduceFlashingSwitch), c.reduceFlashing ? "On" : "Off");
    EXPECT_EQ(says(*set.vibrationSwitch), c.vibration ? "On" : "Off");
}

// The traits are, in order: can vibrate, asks for reduced motion, is held in the hand. Without a
// kept choice vibration starts on only when the first and third both hold. A kept choice wins over
// the defaults, except that vibration stays off on a device that cannot vibrate.
const Start kStarts[] = {
    {"no device traits", std::nullopt, {}, kOff, kOff, kOff, false},
    {"a device that vibrates, not held in the hand",
     StandInDevice::Traits{true, false, false},
     {},
     kOff,
     kOff,
     kOff,
     true},
    {"a phone", StandInDevice::Traits{true, false, true}, {}, kOff, kOff, kOn, true},
    {"a handheld device that cannot vibrate",
     StandInDevice::Traits{false, false, true},
     {},
     kOff,
     kOff,
     kOff,
     false},
    {"reduced motion asked of the system",
     StandInDevice::Traits{false, true, false},
     {},
     kOff,
     kOn,
     kOff,
     false},
    {"choices kept over every default",
     StandInDevice::Traits{true, true, true},
     {{"tapSteering", true}, {"reduceFlashing", false}, {"vibration", false}},
     kOn,
     kOff,
     kOff,
     true},
    {"vibration kept on, on a device that cannot",
     std::nullopt,
     {{"vibration", true}},
     kOff,
     kOff,
     kOff,
     false},
};

INSTANTIATE_TEST_SUITE_P(Devices, ComfortStartTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             // GoogleTest accepts no spaces or punctuation in a parameter's name,
                             // so only letters and digits are kept: "a phone" becomes "aphone".
                             // Two descriptions that differ only in punctuation would clash.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

class ComfortTest : public BoatTest {
protected:
    void BootOn(StandInDevice::Traits traits) {
        auto made = std::make_unique<StandInDevice>(traits);
        // The plain pointer is taken before ownership moves to the engine, so that tests can go on
        // reading the counters. It is valid only while the engine holds this device.
        device = made.get();
        engine.SetDevice(std::move(made));
        Boot();
    }
    game::Settings& set() { return *scripts().set; }
    // Loads the file anew from the data directory instead of looking at the engine's settings in
    // memory, so it shows what was really written.
    std::map<std::string, bool> KeptInTheFile() {
        return platform::PlatformSettings::Load(engine.dataDirectory(), "settings.json", engine.log())
            .choices;
    }
    // Null until BootOn; the vibration test below uses that to tell its first pass from its
    // second.
    StandInDevice* device = nullptr;
};

TEST_F(ComfortTest, AChangeIsWrittenToTheSettingsFileAndHoldsAcrossASceneLoad) {
    // With these traits all three settings start off, so one call to each turns it on.
    BootOn({true, false, false});
    set().TapSteering();
    set().ReduceFlashing();
    set().Vibration();
    // The whole map is compared, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(KeptInTheFile(), (std::map<std::string, bool>{
                                   {"tapSteering", true}, {"reduceFlashing", true}, {"vibration", true}}));
    set().ReduceFlashing();
    EXPECT_EQ(KeptInTheFile().at("reduceFlashing"), false);
    // The scripts belong to the scene, so set() has to be asked again after this rather than kept
    // in a reference across it.
    Reload();
    EXPECT_TRUE(set().tapSteering);
    EXPECT_FALSE(set().reduceFlashing);
    EXPECT_TRUE(set().vibration);
    EXPECT_EQ(set().tapSteeringSwitch->state->text, "On");
}

// The device is not held in the hand, so vibration starts off and the first call turns it on. The
// count goes to 1 then and stays there when the second call turns it off.
TEST_F(ComfortTest, TurningVibrationOnGivesASampleAndTurningItOffNone) {
    BootOn({true, false, false});
    set().Vibration();
    EXPECT_EQ(device->vibrations, 1);
    set().Vibration();
    EXPECT_EQ(device->vibrations, 1);
}

TEST_F(ComfortTest, ACrashAChestAndAPowerUpPickupVibrateOnlyWhileVibrationIsOn) {
    struct Event {
        const char* tag;
        // Zero stands for a pickup that must not vibrate at all, even with the setting on.
        int milliseconds;
    };
    // The mask comes last but one: under water the boat takes no more surface pickups, and a
    // rock (last) ends the run only on the surface, so it gets a run of its own.
    const Event events[] = {{"LuckyChest", game::Comfort::kChestVibration},
                            {"Magnet", game::Comfort::kPowerUpVibration},
                            {"X2", game::Comfort::kPowerUpVibration},
                            {"Coin", 0},
                            {"Rock", game::Comfort::kCrashVibration}};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        // Only the first pass boots with a new device. The second reloads the scene and keeps the
        // same one, so its count carries on and each check compares with the count just before the
        // touch. The setting is then written straight to its field, which leaves out the sample
        // that switching it on would give.
        if (device == nullptr)
            BootOn({true, false, true});
        else
            Reload();
        set().vibration = on;
        StartRun();
        for (const Event& e : events) {
            const int before = device->vibrations;
            // Cleared before each touch, or the length left by an earlier event could pass for
            // this one's.
            device->lastMilliseconds = 0;
            Touch(e.tag);
            const bool vibrates = on && e.milliseconds > 0;
            EXPECT_EQ(device->vibrations, before + (vibrates ? 1 : 0)) << e.tag;
            EXPECT_EQ(device->lastMilliseconds, vibrates ? e.milliseconds : 0) << e.tag;
            Seconds(0.2f);
        }
        // Shows that the rock really ended the run, so the silent pass did go through a crash.
        EXPECT_FALSE(pc().live);
    }
    Reload();
    set().vibration = true;
    // The rock ended the last run, so the mask needs a freshly loaded scene and a new one.
    StartRun();
    const int before = device->vibrations;
    Touch("Mask");
    EXPECT_EQ(device->vibrations, before + 1);
    EXPECT_EQ(device->lastMilliseconds, game::Comfort::kPowerUpVibration);
}

} // namespace
