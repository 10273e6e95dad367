// Every moment of the game that flashes, played headless and measured from the luminance of
// each frame's picture at 60 frames a second (devtools/FlashMeter.h says how): no one-second
// window may hold more than three flashes over a quarter of the screen or more. Each test
// prints its worst window.
#include "BoatFixture.h"

#include "devtools/FlashMeter.h"
#include "platform/input/Input.h"
#include "platform/object/Asset.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "quests/Chest.h"
#include "run/Generator.h"
#include "run/SaveMe.h"
#include "ui/Panels.h"
#include "ui/Settings.h"

#include <cstdio>
#include <memory>
#include <string>

using game::FlashMeter;

namespace {

// Pictures are taken at a small size: what counts is the luminance of areas a sixteenth of the
// screen wide and high, which 9 x 16 pixels each show as well as a full-size picture would.
constexpr int kWidth = 144, kHeight = 256;

enum class Moment { Storm, RockCrashAndCountdown, BarrelCrash, RebirthBlinking, LuckyChest };

struct Play {
    Moment moment;
    bool reduceFlashing;
    const char* name;
};

void PrintTo(const Play& play, std::ostream* out) {
    *out << play.name << (play.reduceFlashing ? ", flashing reduced" : "");
}

class FlashSafetyTest : public BoatTest, public ::testing::WithParamInterface<Play> {
protected:
    void SetUp() override {
        Boot();
        engine.input().SetScreenSize(kWidth, kHeight);
        std::string error;
        offscreen = platform::OffscreenRenderer::Create(kWidth, kHeight, engine.log(), error);
        ASSERT_TRUE(offscreen) << error;
        scripts().set->reduceFlashing = GetParam().reduceFlashing;
    }

    // Frames of 1/60 s, each drawn and measured.
    void Watch(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Frames(1);
            platform::Renderer renderer(engine.services());
            offscreen->Render(renderer);
            meter.Add(FlashMeter::Cells(kWidth, kHeight, [this](int x, int y) {
                platform::Rgba8 p = offscreen->PixelAt(x, y);
                return FlashMeter::Luminance(p.r, p.g, p.b);
            }));
        }
    }
    // A thing tagged `tag` placed on the boat, met within the next frames.
    void Meet(const char* tag) { Place(tag); }
    void Crash(const char* tag) {
        Meet(tag);
        Watch(0.1f);
        ASSERT_FALSE(pc().live) << tag << " did not crash the boat";
    }

    std::unique_ptr<platform::OffscreenRenderer> offscreen;
    FlashMeter meter;
};

TEST_P(FlashSafetyTest, NoSecondHoldsMoreThanThreeFlashesOverAQuarterOfTheScreen) {
    StartRun();
    Watch(1);
    switch (GetParam().moment) {
    case Moment::Storm: {
        // The generator lays a storm on the boat, and three strikes come as close together as
        // its lightning triggers can fall (each strike's flicker played to its end).
        platform::Transform& gen = scripts().gen->transform();
        const platform::Vec3 genAt = gen.position();
        gen.SetPosition(boat().position());
        scripts().gen->LayStorm();
        gen.SetPosition(genAt);
        Watch(1.6f);
        ASSERT_TRUE(pc().storm) << "the boat did not enter the storm";
        for (int strike = 0; strike < 3; ++strike) {
            Meet("EnterLightning");
            Watch(0.42f);
        }
        Watch(1);
        break;
    }
    case Moment::RockCrashAndCountdown:
        // The water explosion, the camera thrown back, then the continue offer's countdown.
        Crash("Rock");
        Watch(2.2f);
        ASSERT_TRUE(scripts().panels->saveMePanel->activeSelf());
        Watch(5.2f);
        break;
    case Moment::BarrelCrash:
        Crash("Barrel");
        Watch(2);
        break;
    case Moment::RebirthBlinking:
        Crash("Rock");
        Watch(2.2f);
        scripts().saveMe->Reborn();
        Watch(2.5f);
        ASSERT_TRUE(pc().live);
        break;
    case Moment::LuckyChest:
        // A chest opened: the lid bursts, the rays spread and turn behind the prize.
        scripts().chest->luckyChest = 1;
        scripts().chest->LuckyChestPanel();
        Watch(1);
        scripts().chest->TapToOpen();
        Watch(3.5f);
        break;
    }
    FlashMeter::Worst worst = meter.WorstWindow();
    const std::string often = worst.flashes > 1 ? std::to_string(worst.flashes) + " times" : "once";
    std::printf("%s%s: %d flashes over a quarter of the screen in the worst one-second window (frames %d-%d, "
                "where %d of %d cells flash %s or more), %d frames measured\n",
                GetParam().name, GetParam().reduceFlashing ? ", flashing reduced" : "", worst.flashes,
                worst.firstFrame, worst.firstFrame + FlashMeter::kWindow - 1, worst.cells, FlashMeter::kCells,
                often.c_str(), meter.frames());
    EXPECT_LE(worst.flashes, FlashMeter::kSafeFlashes);
}

const Play kPlays[] = {
    {Moment::Storm, false, "a storm with lightning"},
    {Moment::Storm, true, "a storm with lightning"},
    {Moment::RockCrashAndCountdown, false, "a crash on a rock and the continue countdown"},
    {Moment::RockCrashAndCountdown, true, "a crash on a rock and the continue countdown"},
    {Moment::BarrelCrash, false, "a crash on a barrel"},
    {Moment::RebirthBlinking, false, "the blinking after a rebirth"},
    {Moment::LuckyChest, false, "a lucky chest opened"},
    {Moment::LuckyChest, true, "a lucky chest opened"},
};

INSTANTIATE_TEST_SUITE_P(Moments, FlashSafetyTest, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name + (info.param.reduceFlashing ? "Reduced" : "");
                         });

} // namespace
