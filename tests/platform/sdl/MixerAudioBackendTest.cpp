/*
 * Plays generated tones through the SDL_mixer backend and checks channels, volume, pausing, clip
 * conversion and the low-pass filter. Tone makes a clip, Start wraps it in a VoiceStart, and the
 * Mixer fixture opens a backend on SDL's dummy driver, which needs no sound hardware but still
 * runs in real time. Tests address sounds by voice id and use ChannelOf to look at the SDL_mixer
 * channel behind one. The filter is tested twice, once directly on samples and once in the mixed
 * output. The final test covers installing a backend into an engine with and without a device.
 */
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/LowPass.h"
#include "platform/system/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

// Makes a mono 16-bit sine with a peak of 12000, well below the 32767 limit. The frame count is
// cut to a whole number: 0.01 seconds at 22050 Hz gives 220 frames.
std::shared_ptr<AudioClip> Tone(float hz, float seconds, int rate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->frames = static_cast<std::int64_t>(seconds * rate);
    for (std::int64_t i = 0; i < clip->frames; ++i)
        clip->samples.push_back(static_cast<std::int16_t>(12000 * std::sin(2 * kPi * hz * i / rate)));
    return clip;
}

// Root mean square of one channel of interleaved samples: it starts at the channel's index and
// steps by the channel count. No samples gives 0 instead of a division by zero.
double Rms(const std::vector<std::int16_t>& s, int channel, int channels) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = channel; i < s.size(); i += channels, ++n)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0;
}

TEST(LowPass, PassesLowTonesAndCutsHighOnes) {
    struct Case {
        float toneHz;
        double minKept, maxKept; // share of the tone's level left
    };
    // The cutoff is 500 Hz. A tone far below it must keep at least 90 % of its level, one right at
    // it loses a noticeable part, and one sixteen times higher keeps at most 5 %. The 1.01 leaves
    // room for rounding.
    const Case cases[] = {{100, 0.9, 1.01}, {500, 0.4, 0.8}, {8000, 0, 0.05}};
    for (const Case& c : cases) {
        std::vector<std::int16_t> stereo;
        for (int i = 0; i < 44100; ++i) {
            stereo.push_back(static_cast<std::int16_t>(10000 * std::sin(2 * kPi * c.toneHz * i / 44100)));
            // Any sound here afterwards would mean that the filter carries state from one channel
            // into the other.
            stereo.push_back(0); // the right channel stays silent
        }
        const double before = Rms(stereo, 0, 2);
        LowPass filter;
        filter.Set(true, LowPass::Coefficient(500, 44100));
        filter.Process(stereo.data(), 44100, 2);
        const double kept = Rms(stereo, 0, 2) / before;
        EXPECT_GE(kept, c.minKept) << c.toneHz;
        EXPECT_LE(kept, c.maxKept) << c.toneHz;
        EXPECT_EQ(Rms(stereo, 1, 2), 0) << c.toneHz;
    }
    std::vector<std::int16_t> untouched{1000, -2000, 3000, -4000};
    // A filter that was never Set must hand the samples back unchanged.
    LowPass off;
    off.Process(untouched.data(), 2, 2);
    EXPECT_EQ(untouched, (std::vector<std::int16_t>{1000, -2000, 3000, -4000}));
}

class Mixer : public ::testing::Test {
protected:
    // Opening happens here and not in a constructor because ASSERT_TRUE returns from the function,
    // which a constructor does not allow. The driver has to be chosen before Open.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1); // a device that plays into nothing, in real time
        std::string error;
        mixer = MixerAudioBackend::Open(log, error);
        ASSERT_TRUE(mixer) << error;
    }
    VoiceStart Start(std::shared_ptr<const AudioClip> clip, float volume = 1) {
        VoiceStart s;
        s.clip = std::move(clip);
        s.source = "test";
        s.volume = volume;
        return s;
    }

    // Declared before mixer so that it is destroyed after it; the backend is opened with this log.
    Log log{nullptr};
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(Mixer, VoicesHaveChannelsWithVolumeMuteAndPause) {
    auto clip = Tone(440, 1);
    VoiceStart looped = Start(clip, 0.5f);
    looped.loop = true;
    mixer->StartVoice(1, looped);
    mixer->StartVoice(2, Start(clip)); // a one-shot over it
    const int a = mixer->ChannelOf(1), b = mixer->ChannelOf(2);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Mix_Playing(a));
    EXPECT_TRUE(Mix_Playing(b));
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 arrives as 64, and the 0.25 further down as 32.
    EXPECT_EQ(mixer->MixerVolume(1), MIX_MAX_VOLUME / 2);

    mixer->SetMuted(1, true);
    EXPECT_EQ(mixer->MixerVolume(1), 0);
    mixer->SetVolume(1, 0.25f); // remembered while muted
    mixer->SetMuted(1, false);
    EXPECT_EQ(mixer->MixerVolume(1), MIX_MAX_VOLUME / 4);

    mixer->SetPaused(1, true);
    EXPECT_TRUE(Mix_Paused(a));
    mixer->SetPaused(1, false);
    EXPECT_FALSE(Mix_Paused(a));

    mixer->StopVoice(1);
    // -1 stands for a voice without a channel. The old channel number stays in a, so the test can
    // still ask SDL_mixer whether it went quiet.
    EXPECT_EQ(mixer->ChannelOf(1), -1);
    EXPECT_FALSE(Mix_Playing(a));
    mixer->StopVoice(1); // unknown by now: ignored
    mixer->SetVolume(99, 1);

    VoiceStart held = Start(clip, 1);
    held.paused = true;
    mixer->StartVoice(3, held);
    EXPECT_TRUE(Mix_Paused(mixer->ChannelOf(3)));
    EXPECT_EQ(mixer->MixerVolume(3), MIX_MAX_VOLUME);
}

TEST_F(Mixer, SuspendingHoldsEverySoundAndKeepsTheEnginesPauses) {
    auto clip = Tone(440, 1);
    VoiceStart looped = Start(clip);
    looped.loop = true;
    mixer->StartVoice(1, looped);
    mixer->StartVoice(2, looped);
    mixer->SetPaused(2, true);
    // Suspending lies on top of each voice's own pause. Voice 2 was paused before, so lifting the
    // suspension must bring back 1 and 3 but not 2.
    mixer->Suspend(true);
    EXPECT_TRUE(Mix_Paused(mixer->ChannelOf(1)));
    EXPECT_TRUE(Mix_Paused(mixer->ChannelOf(2)));
    mixer->StartVoice(3, looped); // starts held
    EXPECT_TRUE(Mix_Paused(mixer->ChannelOf(3)));
    mixer->Suspend(false);
    EXPECT_FALSE(Mix_Paused(mixer->ChannelOf(1)));
    EXPECT_TRUE(Mix_Paused(mixer->ChannelOf(2))); // the engine still holds it
    EXPECT_FALSE(Mix_Paused(mixer->ChannelOf(3)));
}

TEST_F(Mixer, OverlappingOneShotsAddChannels) {
    auto clip = Tone(440, 1);
    // Five more than the backend starts with, so the channels must grow. The tones last a second,
    // long enough for the early ones to still be playing when the last starts.
    const int n = MixerAudioBackend::kInitialChannels + 5;
    for (int i = 1; i <= n; ++i)
        mixer->StartVoice(static_cast<VoiceId>(i), Start(clip));
    EXPECT_GE(mixer->channelCount(), static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        EXPECT_GE(mixer->ChannelOf(static_cast<VoiceId>(i)), 0) << i;
}

// Long clips (the music tracks) stay converted only while they play; short ones stay for good.
TEST_F(Mixer, AStoppedLongClipIsLetGoWhenAnotherIsWanted) {
    // One second over the limit makes each of these a long clip, while the 0.05 second click
    // counts as short.
    auto first = Tone(220, MixerAudioBackend::kLongClipSeconds + 1);
    auto second = Tone(330, MixerAudioBackend::kLongClipSeconds + 1);
    auto third = Tone(440, MixerAudioBackend::kLongClipSeconds + 1);
    auto click = Tone(880, 0.05f);
    VoiceStart track = Start(first);
    track.loop = true;
    mixer->StartVoice(1, track);
    mixer->StartVoice(2, Start(click));
    EXPECT_EQ(mixer->convertedCount(), 2u);

    track.clip = second;
    mixer->StartVoice(3, track); // the first still plays: both are kept
    // First, click and second.
    EXPECT_EQ(mixer->convertedCount(), 3u);
    mixer->SetPaused(3, true);
    mixer->StopVoice(1);
    track.clip = third;
    mixer->StartVoice(4, track); // the first is let go; the paused second is kept
    // Still three, but now click, second and third. A paused voice counts as using its clip, or
    // resuming voice 3 below would have nothing to play.
    EXPECT_EQ(mixer->convertedCount(), 3u);
    EXPECT_TRUE(Mix_Paused(mixer->ChannelOf(3)));
    mixer->SetPaused(3, false);
    EXPECT_TRUE(Mix_Playing(mixer->ChannelOf(3)));

    mixer->StopVoice(3);
    mixer->StopVoice(4);
    track.clip = first;
    mixer->StartVoice(5, track); // converted again
    EXPECT_GE(mixer->ChannelOf(5), 0);
    // Voices 3 and 4 are stopped, so second and third are both let go when first is converted
    // anew.
    EXPECT_EQ(mixer->convertedCount(), 2u) << "the click and the track playing";
}

TEST_F(Mixer, AnEndedSoundFreesItsChannel) {
    mixer->StartVoice(1, Start(Tone(440, 0.01f)));
    ASSERT_GE(mixer->ChannelOf(1), 0);
    // The dummy device plays in real time, so the test has to wait. Update is called on each round
    // to let the backend notice the end, and the loop gives up after about 3 seconds.
    for (int waited = 0; waited < 3000 && mixer->ChannelOf(1) >= 0; waited += 10) {
        SDL_Delay(10);
        mixer->Update(0.01f);
    }
    EXPECT_EQ(mixer->ChannelOf(1), -1);
}

TEST_F(Mixer, TheLowPassIsAnEffectOnTheVoicesChannel) {
    // What reaches the device, measured after the mix.
    struct Meter {
        // Atomic because SDL_mixer calls the hook from the audio thread while the test reads and
        // resets the numbers.
        std::atomic<double> sum{0};
        std::atomic<long> samples{0};
    } meter;
    Mix_SetPostMix(
        [](void* udata, Uint8* stream, int len) {
            auto* m = static_cast<Meter*>(udata);
            const auto* s = reinterpret_cast<const std::int16_t*>(stream);
            double sum = 0;
            // len counts bytes and a sample has two, hence the half.
            for (int i = 0; i < len / 2; ++i)
                sum += double(s[i]) * s[i];
            m->sum = m->sum + sum;
            m->samples += len / 2;
        },
        &meter);
    // Plays a looping 6000 Hz tone and returns its level in the mix. The first 100 ms are thrown
    // away so that the start of the tone does not count; then it collects at least 8192 samples,
    // or stops waiting after about 3 seconds. -1 means that nothing was heard.
    auto level = [&](VoiceId voice, bool lowPass) {
        VoiceStart s = Start(Tone(6000, 1, 44100));
        s.loop = true;
        s.lowPass = lowPass;
        s.cutoffHz = 300;
        mixer->StartVoice(voice, s);
        EXPECT_EQ(mixer->LowPassOn(voice), lowPass);
        SDL_Delay(100);
        meter.sum = 0;
        meter.samples = 0;
        for (int waited = 0; waited < 3000 && meter.samples < 8192; waited += 10)
            SDL_Delay(10);
        mixer->StopVoice(voice);
        return meter.samples > 0 ? std::sqrt(meter.sum / meter.samples) : -1.0;
    };
    const double plain = level(1, false);
    const double filtered = level(2, true);
    // The hook holds a pointer to the local meter, so it must be removed before the function can
    // return, including the early return of the ASSERT below.
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_GT(plain, 1000);
    // The tone lies at twenty times the 300 Hz cutoff, so less than a tenth of it may be left.
    EXPECT_LT(filtered, plain * 0.1);

    VoiceStart s = Start(Tone(6000, 1, 44100));
    s.lowPass = true;
    mixer->StartVoice(3, s);
    mixer->SetLowPass(3, false, 0);
    EXPECT_FALSE(mixer->LowPassOn(3));
}

TEST_F(Mixer, OnlyOneIsOpenAtATime) {
    std::string error;
    // The fixture already holds the open backend, so a second one must be refused with a reason.
    EXPECT_FALSE(MixerAudioBackend::Open(log, error));
    EXPECT_FALSE(error.empty());
}

TEST(DesktopAudio, WithoutADeviceTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for other levels, so ordinary messages do not
    // upset the count.
    engine.log().Subscribe(
        [&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
    EXPECT_EQ(InstallDesktopAudio(engine), nullptr);
    EXPECT_EQ(warnings, 1);
    // After the failed install the engine still has its recording backend, so playing sounds keeps
    // working without a device. The second install then replaces it in the same engine.
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&engine.audio().backend()), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudioBackend* mixer = InstallDesktopAudio(engine);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(&engine.audio().backend(), mixer);
}

} // namespace
} // namespace platform
