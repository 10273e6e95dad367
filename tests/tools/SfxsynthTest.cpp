// The synthesiser: WAV framing, determinism, envelopes, pitch, the sequencer, loops and the
// errors a bad description gives.

#include "tests/tools/WavReader.h"
#include "tools/sfxsynth/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace sfxsynth;

// The sound is returned by value, so it outlives the temporary description it is copied from. A
// description without sounds makes at() throw, which fails the test.
Sound ParseOne(const std::string& json) {
    return ParseDescription(json).sounds.at(0);
}

// Goes through the same parser as a description file, so a mistake in a test's JSON surfaces as a
// DescriptionError, not as odd samples.
std::vector<std::int16_t> Render(const std::string& json) {
    return RenderSound(ParseOne(json));
}

// Rounds to the nearest sample instead of truncating, because a product such as 0.3 * 22050 may
// land a hair under 6615. Times that fall between samples can still be one off, hence the + 1
// where a test expects silence.
std::size_t SampleAt(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// The range is half open and cut to the clip's end. An empty range, or one wholly past the end,
// gives 0, so an expectation of silence proves something only while the clip is known to reach
// that far.
int Loudest(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int loudest = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}

// Fundamental in Hz by autocorrelation over a window, refined between lags.
double EstimatePitch(const std::vector<std::int16_t>& samples, std::size_t from, double low, double high) {
    // Neither index is checked: the clip must hold at least from + 4096 samples plus the longest
    // lag and one more. For the lowest note tested, 82.41 Hz, that is about 2205 + 4096 + 403 =
    // 6704 of the 13230 samples in 0.6 s.
    const std::size_t window = 4096;
    // Sums the products of the signal and itself shifted by lag samples. The sum is greatest when
    // the shift is a whole number of periods, because the crests then line up.
    const auto correlation = [&](int lag) {
        double sum = 0;
        for (std::size_t i = from; i < from + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i + lag];
        return sum;
    };
    int best = 0;
    double bestValue = -1e300;
    // A periodic signal matches itself just as well at two periods as at one, so low and high must
    // bracket the pitch by less than an octave each way. At 440 Hz with a factor of 1.5 the lags
    // run from 33 to 76, which holds the period of 50.1 but neither 25 nor 100.
    for (int lag = static_cast<int>(kSampleRate / high); lag <= static_cast<int>(kSampleRate / low) + 1;
         ++lag)
        if (const double value = correlation(lag); value > bestValue) {
            bestValue = value;
            best = lag;
        }
    // Fits a parabola through the best lag and its two neighbours and takes its top, since periods
    // are seldom whole samples. A 660 Hz tone has a period of 33.41; the whole lag 33 alone would
    // read as 668.2 Hz, outside the 3.3 Hz the pitch test allows.
    const double before = correlation(best - 1), after = correlation(best + 1);
    const double shift = 0.5 * (before - after) / (before - 2 * bestValue + after);
    return kSampleRate / (best + shift);
}

// What a voice of the sequencer should be: pitch, start, gate and gain.
struct ExpectedEvent {
    // A voice without a pitch, such as a noise hit, has freq 0. Start and gate are in seconds, and
    // gain may be left out where a note plays at full level.
    double freq, start, gate, gain = 1;
};

void ExpectEvents(const std::vector<NoteEvent>& events, const std::vector<ExpectedEvent>& expected) {
    // A different count ends the helper here, before expected could be indexed past its end. The
    // calling test carries on after that failure.
    ASSERT_EQ(events.size(), expected.size());
    // Events are matched by position, so the order is checked too: section by section, then track
    // by track within a section, not sorted by start time.
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        // Frequencies are written to two decimals in the expectations, so they get a wider margin
        // than the times and gains, which are exact up to rounding.
        EXPECT_NEAR(events[i].freq, expected[i].freq, 0.01);
        EXPECT_NEAR(events[i].start, expected[i].start, 1e-9);
        EXPECT_NEAR(events[i].gate, expected[i].gate, 1e-9);
        EXPECT_NEAR(events[i].gain, expected[i].gain, 1e-9);
    }
}

TEST(Sfxsynth, WavHeaderIsPcmMono16BitAt22050) {
    const Sound sound = ParseOne(R"({"sounds": [{"name": "Blip", "layers": [
        {"wave": "square", "freq": 880, "duration": 0.2, "envelope": {"release": 0.1}}]}]})");
    const std::vector<std::uint8_t> bytes = SynthesizeWav(sound);
    const wavtest::WavFile wav = wavtest::ParseWav(bytes);
    ASSERT_EQ(wav.error, "");
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 22050u);
    // 22050 samples a second at two bytes each.
    EXPECT_EQ(wav.byteRate, 44100u);
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // A 44-byte header and then two bytes a sample, so there is no room for further chunks in the
    // file.
    EXPECT_EQ(bytes.size(), 44 + 2 * wav.samples.size());
    // The release comes on top of the duration: 0.2 s + 0.1 s is 6615 samples.
    EXPECT_EQ(wav.samples.size(), SampleAt(0.3)); // gate plus release
}

TEST(Sfxsynth, SameDescriptionGivesTheSameBytes) {
    const std::string json =
        R"({"sounds": [{"name": "Surf", "echo": {"delay": 0.05, "feedback": 0.5}, "layers": [
        {"wave": "noise", "lowpass": 900, "lowpassEnd": 3000, "duration": 0.3},
        {"wave": "pluck", "freq": "C4", "duration": 0.3}]}]})";
    // Each side parses and renders afresh, with noise, a pluck and an echo in play, so state
    // carried over from one render to the next would make the bytes differ.
    EXPECT_EQ(SynthesizeWav(ParseOne(json)), SynthesizeWav(ParseOne(json)));

    // Changing only the seed must change the bytes; otherwise the equality above would also hold
    // for a source that ignored it.
    Sound reseeded = ParseOne(json);
    reseeded.seed += 1;
    EXPECT_NE(SynthesizeWav(reseeded), SynthesizeWav(ParseOne(json))) << "the seed drives the noise";
}

TEST(Sfxsynth, EnvelopeIsSilentAfterItsRelease) {
    // The first note is held 0.1 s and released over 0.05 s; a second note at 0.5 s keeps the clip going.
    const std::vector<std::int16_t> samples = Render(R"({"sounds": [{"name": "Two", "layers": [
        {"wave": "sine", "freq": 440, "duration": 0.1, "envelope": {"attack": 0.01, "release": 0.05}},
        {"wave": "sine", "freq": 660, "start": 0.5, "duration": 0.1}]}]})");
    EXPECT_GT(Loudest(samples, SampleAt(0.02), SampleAt(0.1)), 20000) << "held at full level";
    EXPECT_GT(Loudest(samples, SampleAt(0.11), SampleAt(0.13)), 0) << "still releasing";
    // The release ends at 0.1 + 0.05 = 0.15 s, or 3307.5 samples, so the check starts one sample
    // late to step over the rounding. The level must be exactly 0, not merely low.
    EXPECT_EQ(Loudest(samples, SampleAt(0.15) + 1, SampleAt(0.5)), 0) << "silent once released";
    // Sound from the second note shows that the clip really spans the silent stretch; a clip that
    // had ended early would also have measured 0 there.
    EXPECT_GT(Loudest(samples, SampleAt(0.52), SampleAt(0.6)), 20000);
}

// The voice is a run of JSON members without braces, because the test splices it into a layer that
// already has its duration.
struct PitchCase {
    const char* voice;
    double expected; // Hz
};

class SfxsynthPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SfxsynthPitch, NoteSoundsAtItsFrequency) {
    const std::vector<std::int16_t> samples =
        Render(std::string(R"({"sounds": [{"name": "Tone", "layers": [{"duration": 0.6, )") +
               GetParam().voice + "}]}]}");
    // Measuring starts 0.1 s in, away from the onset. The search spans a factor of 1.5 each way,
    // which keeps the octaves above and below out, so a voice sounding an octave off cannot pass.
    const double pitch =
        EstimatePitch(samples, SampleAt(0.1), GetParam().expected / 1.5, GetParam().expected * 1.5);
    // The margin is half a percent, 2.2 Hz at 440, far less than the nearly 6 percent between
    // neighbouring semitones.
    EXPECT_NEAR(pitch, GetParam().expected, GetParam().expected * 0.005);
}

// Each waveform with a pitch is covered, with frequencies given both as numbers and as note names.
// In the last case the second harmonic is the strongest, yet the pitch must still be the 300 Hz
// fundamental.
INSTANTIATE_TEST_SUITE_P(
    Waves, SfxsynthPitch,
    testing::Values(PitchCase{R"("wave": "sine", "freq": "A4")", 440},
                    PitchCase{R"("wave": "square", "duty": 0.3, "freq": 660)", 660},
                    PitchCase{R"("wave": "triangle", "freq": "C5")", 523.25},
                    PitchCase{R"("wave": "saw", "freq": 1000, "lowpass": 3000)", 1000},
                    PitchCase{R"("wave": "pluck", "freq": "E2")", 82.41},
                    PitchCase{R"("wave": "pluck", "freq": "G4")", 392},
                    PitchCase{R"("wave": "sine", "freq": 300, "harmonics": [0.5, 1, 0.3])", 300}));

TEST(Sfxsynth, SlideEndsTheGivenSemitonesAway) {
    const std::vector<std::int16_t> samples = Render(R"({"sounds": [{"name": "Up", "layers": [
        {"wave": "sine", "freq": 220, "slide": 12, "slideTime": 0.2, "duration": 0.8}]}]})");
    // Twelve semitones double the frequency, so 220 Hz ends at 440 Hz. The slide is over at 0.2 s
    // and the window opens at 0.3 s; an earlier one would mix in the gliding part.
    EXPECT_NEAR(EstimatePitch(samples, SampleAt(0.3), 300, 600), 440, 2);
}

TEST(Sfxsynth, LowpassTakesTheHissOutOfNoise) {
    // Compares the energy of the steps between samples with the energy of the samples. Being a
    // ratio it does not depend on volume, so a filter that merely made the noise quieter would not
    // pass. Unrelated neighbouring samples give about 2; a slow wave gives nearly 0.
    const auto roughness = [](const std::vector<std::int16_t>& samples) {
        double steps = 0, level = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            steps += std::pow(samples[i] - samples[i - 1], 2);
            level += std::pow(samples[i], 2);
        }
        return steps / level; // high for bright signals, low for dull ones
    };
    const double open = roughness(Render(R"({"sounds": [{"name": "N", "layers": [
        {"wave": "noise", "duration": 0.5}]}]})"));
    const double filtered = roughness(Render(R"({"sounds": [{"name": "N", "layers": [
        {"wave": "noise", "lowpass": 500, "duration": 0.5}]}]})"));
    EXPECT_LT(filtered, open / 20);
}

TEST(Sfxsynth, SequencerPlacesNotesOnTheTempoGrid) {
    // 120 beats a minute, four steps a beat: a step is 0.125 s.
    const Sound sound = ParseOne(
        R"({"sounds": [{"name": "Tune", "loop": true, "song": {"tempo": 120, "swing": 0.2, "tracks": [
        {"instrument": {"wave": "sine"}, "strum": 0.01, "pattern": "A4 - . E5+A5:0.5 | . . G4 ."},
        {"hits": {"k": {"wave": "noise"}}, "pattern": "k . k ."}]}}]})");
    const std::vector<NoteEvent> events = CollectEvents(sound);
    // A dash holds the note before it, so A4 lasts two steps, 0.25 s. E5 is at step 3 counting
    // from 0: 0.375 s plus a swing of 0.2 * 0.125 = 0.025 s. A5 belongs to the same chord, so the
    // strum delays it another 0.01 s, and its :0.5 is the gain. The bar line takes up no step,
    // which puts G4 at step 6, 0.75 s.
    ExpectEvents(events, {
                             {440, 0, 0.25, 1},
                             {659.26, 0.375 + 0.025, 0.125, 1}, // odd steps swing late by a fifth of a step
                             {880, 0.375 + 0.025 + 0.01, 0.125, 0.5},
                             {392, 0.75, 0.125, 1},
                             {0, 0, 0.125, 1}, // the hit pattern repeats to the song's eight steps
                             {0, 0.25, 0.125, 1},
                             {0, 0.5, 0.125, 1},
                             {0, 0.75, 0.125, 1},
                         });
    // Eight steps of 0.125 s. The length comes from the grid, not from where the last note stops
    // ringing.
    EXPECT_DOUBLE_EQ(SoundLength(sound, events), 1.0) << "a looping song lasts its eight steps";
}

TEST(Sfxsynth, FormPlaysSectionsInOrderWithTheirOwnPartsAndKeys) {
    // A step is 0.125 s. Section A is two steps; B is four, its length set by the bass's part.
    const Sound sound = ParseOne(
        R"({"sounds": [{"name": "Tune", "loop": true, "song": {"tempo": 120, "form": ["A", "B", "A+5"], "tracks": [
        {"instrument": {"wave": "sine"}, "pattern": "A4 .", "parts": {"B": null}},
        {"instrument": {"wave": "triangle"}, "pattern": "A2 -", "parts": {"B": "C3 . E3 -"}}]}}]})");
    const std::vector<NoteEvent> events = CollectEvents(sound);
    // B starts after A's two steps, at 0.25 s, and its E3 on the third step falls at 0.5 s, held
    // for two steps. The last section starts at step 6, 0.75 s, and +5 multiplies each pitch by
    // 2^(5/12): 440 becomes 587.33 and 110 becomes 146.83.
    ExpectEvents(events, {
                             {440, 0, 0.125},       // A: the tune's pattern,
                             {110, 0, 0.25},        // and the bass's
                             {130.81, 0.25, 0.125}, // B: the tune is silent, the bass plays its part
                             {164.81, 0.5, 0.25},
                             {587.33, 0.75, 0.125}, // A again, a fourth higher
                             {146.83, 0.75, 0.25},
                         });
    // The tune's null part adds no steps of its own, so the bass alone gives B its four.
    EXPECT_DOUBLE_EQ(SoundLength(sound, events), 1.0) << "2 + 4 + 2 steps";
}

TEST(Sfxsynth, LoudnessSetsTheRmsAndKeepsThePeakUnderItsCeiling) {
    const auto rmsAndPeak = [](const std::string& levels) {
        // A tone of 441 Hz has a period of exactly 50 samples at 22050, and with no attack or
        // release it keeps one level throughout, so RMS and peak follow from the sine alone. The
        // levels are spliced in as JSON members of the sound.
        const std::vector<std::int16_t> samples =
            Render(R"({"sounds": [{"name": "Hum", "loop": true, "length": 1, )" + levels +
                   R"(, "layers": [{"wave": "sine", "freq": 441,
            "duration": 1, "envelope": {"attack": 0, "release": 0}}]}]})");
        double power = 0;
        for (const std::int16_t x : samples)
            power += static_cast<double>(x) * x;
        // Both figures are relative to 32767, the largest positive sample: the first in decibels,
        // the second as a fraction.
        return std::pair{20 * std::log10(std::sqrt(power / samples.size()) / 32767),
                         Loudest(samples, 0, samples.size()) / 32767.0};
    };
    const auto [rms, peak] = rmsAndPeak(R"("loudness": -20)");
    EXPECT_NEAR(rms, -20, 0.05);
    // -20 dB is an RMS of 0.1, and a sine's peak is the square root of 2 times that, 0.1414.
    EXPECT_NEAR(peak, 0.1414, 0.002) << "a sine peaks 3 dB over its RMS, untouched";
    // At peak 0.5 the sine's RMS is -9 dBFS; -7.5 is reached by rounding off its crests.
    const auto [limitedRms, limitedPeak] = rmsAndPeak(R"("loudness": -7.5, "peak": 0.5)");
    // The peak must come close to the ceiling without reaching it, and the RMS must rise above the
    // -9 dBFS of a plain sine at that peak, though it may fall short of the target by up to 1 dB.
    EXPECT_LT(limitedPeak, 0.5);
    EXPECT_GT(limitedPeak, 0.45);
    EXPECT_GT(limitedRms, -8.5);
    EXPECT_LT(limitedRms, -7.4);
    // Far past the peak the lift stops at 3 dB.
    const auto [cappedRms, cappedPeak] = rmsAndPeak(R"("loudness": 0, "peak": 0.5)");
    EXPECT_LT(cappedPeak, 0.5);
    // A peak of 0.5 gives -9.03 dBFS, and 3 dB more is -6.03, so the RMS stays under -6 although 0
    // was asked for.
    EXPECT_LT(cappedRms, -6.0);
}

TEST(Sfxsynth, LoopTailWrapsToItsStart) {
    // A 1 s loop whose only note rings from 0.9 s to 1.25 s.
    const std::vector<std::int16_t> samples =
        Render(R"({"sounds": [{"name": "Ring", "loop": true, "length": 1,
        "layers": [{"wave": "sine", "freq": 440, "start": 0.9, "duration": 0.05, "envelope": {"release": 0.3}}]}]})");
    // The loop keeps its stated length exactly; the 0.25 s that ring past the end are added at the
    // start and do not lengthen the clip.
    ASSERT_EQ(samples.size(), SampleAt(1.0));
    EXPECT_GT(Loudest(samples, 0, SampleAt(0.2)), 1000) << "the release carries on at the start";
    // The wrapped tail ends at 0.25 s and the note begins at 0.9 s, so nothing may sound in
    // between.
    EXPECT_EQ(Loudest(samples, SampleAt(0.25) + 1, SampleAt(0.9)), 0);
    // A 440 Hz sine moves by at most about an eighth of its amplitude from one sample to the next,
    // so a fifth of the peak leaves room for ordinary motion across the seam but not for a cut-off
    // tail.
    EXPECT_LT(std::abs(samples.front() - samples.back()), Loudest(samples, 0, samples.size()) / 5)
        << "no jump where the loop closes";
}

// A name is the clip's path under the output folder, so it may hold folders but never leave it.
TEST(Sfxsynth, NameMayBeAPathOfSafeSegments) {
    const Description description = ParseDescription(R"({"sounds": [
        {"name": "Music/Clips/1", "layers": [{"wave": "noise", "duration": 0.1}]},
        {"name": "a-b/C_9/z", "layers": [{"wave": "noise", "duration": 0.1}]}]})");
    ASSERT_EQ(description.sounds.size(), 2u);
    EXPECT_EQ(description.sounds[0].name, "Music/Clips/1");
    EXPECT_EQ(description.sounds[1].name, "a-b/C_9/z");
    // Neither entry gives a seed, so the difference comes from the names.
    EXPECT_NE(description.sounds[0].seed, description.sounds[1].seed) << "the seed follows the whole name";
    // 129 characters in all are accepted: the limit is on each segment, not on the whole path.
    EXPECT_TRUE(IsSoundPath(std::string(64, 'x') + "/" + std::string(64, 'y')));
    EXPECT_FALSE(IsSoundPath("a/" + std::string(65, 'x'))) << "a segment holds at most 64 characters";
}

// where names the sound, or is "description" when the fault lies outside any one sound. field is
// the path inside it, and is empty when no single field is to blame.
struct BadCase {
    const char* json;
    const char* where;
    const char* field;
    const char* problem; // part of the message
};

class SfxsynthBadDescription : public testing::TestWithParam<BadCase> {};

TEST_P(SfxsynthBadDescription, NamesTheSoundAndTheField) {
    try {
        const Description description = ParseDescription(GetParam().json);
        // Parsing alone is not enough: sounds are rendered as well, so that an error raised only
        // in synthesis, such as a clip that comes out silent, is reported in the same form.
        for (const Sound& sound : description.sounds)
            SynthesizeWav(sound);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test by itself.
        FAIL() << "accepted";
    } catch (const DescriptionError& error) {
        EXPECT_EQ(error.Where(), GetParam().where);
        EXPECT_EQ(error.Field(), GetParam().field);
        // Only part of the message is matched, so its wording may grow around that part, while
        // where and field must agree exactly.
        EXPECT_NE(std::string(error.what()).find(GetParam().problem), std::string::npos) << error.what();
    }
}

// Indexes in a field path count from 0, but pattern steps count from 1: in "C4 . X4" the bad token
// is step 3. Misspelt names are errors, not ignored. A shorter pattern must divide the length it
// repeats over, so 3 steps against 4 are refused. A dash after a rest has no note to hold, and C8
// raised by 12 leaves the allowed range even though C8 itself is within it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SfxsynthBadDescription,
    testing::Values(
        BadCase{
            R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sqare", "freq": 440, "duration": 1}]}]})",
            "sound \"Coin\"", "layers[0].wave", "unknown waveform \"sqare\""},
        BadCase{R"({"sounds": [{"name": "Coin", "layers": [{"freq": 440, "duration": 1}]}]})",
                "sound \"Coin\"", "layers[0].wave", "is missing"},
        BadCase{R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "duration": 1}]}]})",
                "sound \"Coin\"", "layers[0].freq", "is missing"},
        BadCase{R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": 440}]}]})",
                "sound \"Coin\"", "layers[0].duration", "is missing"},
        BadCase{
            R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": "H4", "duration": 1}]}]})",
            "sound \"Coin\"", "layers[0].freq", "not a note name"},
        BadCase{
            R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": "A9", "duration": 1}]}]})",
            "sound \"Coin\"", "layers[0].freq", "above the highest frequency"},
        BadCase{R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": 440, "duration": 1,
                    "envelope": {"sustian": 1}}]}]})",
                "sound \"Coin\"", "layers[0].envelope.sustian", "is not a known field"},
        BadCase{
            R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": 440, "duration": -1}]}]})",
            "sound \"Coin\"", "layers[0].duration", "must be between"},
        BadCase{R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": 440, "duration": 1,
                    "duty": 0.2}]}]})",
                "sound \"Coin\"", "layers[0].duty", "only a square wave"},
        BadCase{R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": 440, "duration": 1,
                    "volume": 0}]}]})",
                "sound \"Coin\"", "", "renders to silence"},
        BadCase{R"({"sounds": [{"name": "../Coin", "layers": []}]})", "sound \"../Coin\"", "name",
                "letters, digits"},
        BadCase{R"({"sounds": [{"name": "a//b", "layers": []}]})", R"(sound "a//b")", "name",
                "letters, digits"},
        BadCase{R"({"sounds": [{"name": "/a", "layers": []}]})", R"(sound "/a")", "name", "letters, digits"},
        BadCase{R"({"sounds": [{"name": "a/./b", "layers": []}]})", R"(sound "a/./b")", "name",
                "letters, digits"},
        BadCase{R"({"sounds": [{"name": "a/", "layers": []}]})", R"(sound "a/")", "name", "letters, digits"},
        BadCase{
            R"({"sounds": [{"name": "Coin", "layers": [{"wave": "sine", "freq": 1e999, "duration": 1}]}]})",
            "description", "", "number overflow"},
        BadCase{R"({"sounds": [{"name": "a\\b", "layers": []}]})", R"(sound "a\b")", "name",
                "letters, digits"},
        BadCase{R"({"sounds": [{"name": "Coin"}]})", "sound \"Coin\"", "layers", "needs layers or a song"},
        BadCase{
            R"({"sounds": [{"name": "Sea", "loop": true, "layers": [{"wave": "noise", "duration": 1}]}]})",
            "sound \"Sea\"", "length", "is missing"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "tracks": [
                    {"instrument": "flute", "pattern": "C4"}]}}]})",
                "sound \"Tune\"", "song.tracks[0].instrument", "no instrument is named \"flute\""},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4 . X4"}]}}]})",
                "sound \"Tune\"", "song.tracks[0].pattern step 3", "neither a note nor a hit"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4 . - ."}]}}]})",
                "sound \"Tune\"", "song.tracks[0].pattern step 3", "holds no note"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4 . . ."},
                    {"instrument": {"wave": "sine"}, "pattern": "C4 . ."}]}}]})",
                "sound \"Tune\"", "song.tracks[1].pattern", "3 steps do not divide the song's 4"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "form": ["A", "B"], "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4 . . .", "parts": {"B": "C4 . ."}},
                    {"instrument": {"wave": "sine"}, "pattern": "C3 . . ."}]}}]})",
                "sound \"Tune\"", "song.tracks[0].parts.B", "3 steps do not divide the section's 4"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "form": ["A"], "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4", "parts": {"Bridge": "D4"}}]}}]})",
                "sound \"Tune\"", "song.tracks[0].parts.Bridge", "never plays"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "form": ["A", "B"], "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4", "parts": {"B": null}}]}}]})",
                "sound \"Tune\"", "song.form", "section \"B\" is silent throughout"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "form": ["A+x"], "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C4"}]}}]})",
                "sound \"Tune\"", "song.form[0]", "must move by 1 to 24 semitones"},
        BadCase{R"({"sounds": [{"name": "Tune", "song": {"tempo": 100, "form": ["A+12"], "tracks": [
                    {"instrument": {"wave": "sine"}, "pattern": "C8"}]}}]})",
                "sound \"Tune\"", "song.tracks[0].pattern", "outside C0..C8 once transposed"},
        BadCase{R"({"sounds": [{"name": "Beat", "song": {"tempo": 100, "tracks": [
                    {"hits": {"k": {"wave": "sine"}}, "pattern": "k ."}]}}]})",
                "sound \"Beat\"", "song.tracks[0].hits.k", "needs a freq"},
        BadCase{R"({"sounds": [{"name": "A", "layers": [{"wave": "noise", "duration": 1}]},
                               {"name": "A", "layers": [{"wave": "noise", "duration": 1}]}]})",
                "sound \"A\"", "name", "is used by an earlier sound too"},
        BadCase{R"({"sounds": [{"name": "A", "layers": [{"wave": "noise", "duration": 1}]}], "tempo": 3})",
                "description", "tempo", "is not a known field"},
        BadCase{R"({"sounds": [)", "description", "", "is not valid JSON"}));

} // namespace
