// The clips the build renders from assets/sounds/sounds.json into the generated tree: one valid WAV
// per described sound, audible, never clipped, loops that close without a jump, music tracks of a
// minute or more, and exactly what the description renders today.

#include "tests/tools/WavReader.h"
#include "tools/sfxsynth/Output.h"
#include "tools/sfxsynth/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kDescriptionDir = std::filesystem::path(MARLUNE_ASSETS_DIR) / "sounds";
const std::filesystem::path kSoundsDir = std::filesystem::path(MARLUNE_GENERATED_DIR) / "sounds";

const sfxsynth::Description& SoundsDescription() {
    static const sfxsynth::Description description = [] {
        std::ifstream in(kDescriptionDir / "sounds.json");
        std::ostringstream text;
        text << in.rdbuf();
        return sfxsynth::ParseDescription(text.str());
    }();
    return description;
}

wavtest::WavFile LoadClip(const std::string& name) {
    return wavtest::ParseWav(wavtest::ReadBytes(sfxsynth::ClipPath(kSoundsDir, name).string()));
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(SoundAssets, DescriptionNamesEveryCueAmbientLoopAndTrack) {
    std::set<std::string> names;
    for (const sfxsynth::Sound& sound : SoundsDescription().sounds)
        names.insert(sound.name);
    std::vector<std::string> wanted = {
        "Bar",          "ChestOpen",   "ChestExplosion", "ChestPrize",    "ChestJackpot",   "Regulate",
        "NewHighScore", "Buy",         "Need",           "NewPlayer",     "Slide",          "UseBubble",
        "UsePowerUp",   "PickPowerUp", "Coin",           "Letter",        "Bottle",         "Chest",
        "Bubbles",      "Splash",      "Turn",           "FireExplosion", "WaterExplosion", "Whirlpool",
        "Island",       "Mud",         "Lightning",      "Button_1",      "Chirping",       "Waves",
        "Storm"};
    for (int i = 1; i <= 15; ++i)
        wanted.push_back("Music/Clips/" + std::to_string(i));
    for (const std::string& name : wanted)
        EXPECT_EQ(names.count(name), 1u) << name;
}

std::set<std::string> WavFilesUnder(const std::filesystem::path& dir) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".wav")
            found.insert(entry.path().lexically_relative(dir).generic_string());
    return found;
}

TEST(SoundAssets, EveryDescribedSoundHasItsWavAndNoOtherWavIsThere) {
    std::set<std::string> described;
    for (const sfxsynth::Sound& sound : SoundsDescription().sounds)
        described.insert(sound.name + ".wav");
    EXPECT_EQ(WavFilesUnder(kSoundsDir), described);
    EXPECT_EQ(WavFilesUnder(kDescriptionDir), std::set<std::string>{})
        << "the build makes the clips; a WAV in the content tree would hide the generated one";
}

TEST(SoundAssets, EveryClipIsAValidAudibleUnclippedWav) {
    std::uintmax_t total = 0;
    for (const sfxsynth::Sound& sound : SoundsDescription().sounds) {
        SCOPED_TRACE(sound.name);
        const wavtest::WavFile wav = LoadClip(sound.name);
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 22050u);
        EXPECT_EQ(wav.bitsPerSample, 16);
        const int peak = Peak(wav.samples);
        EXPECT_GE(peak, 32767 / 10) << "quieter than -20 dBFS";
        EXPECT_LT(peak, 32767) << "touches full scale";
        const double loudest = std::max(1, peak);
        if (sound.loop) {
            EXPECT_GE(wav.samples.size(), 6u * 22050) << "a loop lasts a few seconds";
            // Where the loop closes it may move no more than the clip itself moves between samples
            // (all but its roughest thousandth of steps), nor may the last few samples before it:
            // the end runs on into the start. (A drum struck on the first step rises from there.)
            std::vector<int> steps;
            for (std::size_t i = 1; i < wav.samples.size(); ++i)
                steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const int rough = steps[steps.size() * 999 / 1000];
            const std::size_t n = wav.samples.size();
            for (std::size_t i = n - 16; i < n; ++i)
                EXPECT_LE(std::abs(wav.samples[(i + 1) % n] - wav.samples[i % n]), rough)
                    << "the loop jumps where it closes, at sample " << i % n;
        } else {
            EXPECT_LE(std::abs(wav.samples.front()) / loudest, 0.01) << "starts with a click";
            EXPECT_LE(std::abs(wav.samples.back()) / loudest, 0.01) << "ends with a click";
        }
        total += std::filesystem::file_size(sfxsynth::ClipPath(kSoundsDir, sound.name));
    }
    EXPECT_LT(total, 64u << 20) << "the clips should stay small (the music is most of them)";
}

TEST(SoundAssets, MusicTracksLastAMinuteToTwo) {
    int tracks = 0;
    for (const sfxsynth::Sound& sound : SoundsDescription().sounds) {
        if (sound.name.rfind("Music/Clips/", 0) != 0)
            continue;
        ++tracks;
        SCOPED_TRACE(sound.name);
        EXPECT_TRUE(sound.loop);
        const double seconds = static_cast<double>(LoadClip(sound.name).samples.size()) / 22050;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 120.0);
    }
    EXPECT_EQ(tracks, 15);
}

// The build renders a sound again only when its entry changed; this catches a clip it failed to
// renew. The effects are checked (the music would take long to render in a test build).
TEST(SoundAssets, GeneratedEffectsMatchWhatTheDescriptionRenders) {
    for (const sfxsynth::Sound& sound : SoundsDescription().sounds) {
        if (sound.song)
            continue;
        SCOPED_TRACE(sound.name + ": the build left a stale clip (see assets/sounds/README.md)");
        const std::vector<std::int16_t> rendered = sfxsynth::RenderSound(sound);
        const wavtest::WavFile wav = LoadClip(sound.name);
        ASSERT_EQ(wav.samples.size(), rendered.size());
        int worst = 0; // a different maths library may round a last bit differently
        for (std::size_t i = 0; i < rendered.size(); ++i)
            worst = std::max(worst, std::abs(rendered[i] - wav.samples[i]));
        EXPECT_LE(worst, 2);
    }
}

} // namespace
