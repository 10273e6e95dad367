#pragma once
// Renders voices and whole sounds to samples at kSampleRate.

#include "tools/sfxsynth/Dsp.h"
#include "tools/sfxsynth/Model.h"
#include "tools/sfxsynth/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace sfxsynth {

// Number of samples covering seconds s (rounded up, ignoring rounding dust such as 0.3 * 22050).
inline std::size_t SamplesFor(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * kSampleRate - 1e-6)));
}

namespace detail {

// Pitch in Hz at t s into a voice of the given length, after slide and vibrato.
inline double PitchAt(const Voice& voice, double freq, double length, double t) {
    double semitones = 0;
    if (voice.slide != 0) {
        const double slideTime = voice.slideTime.value_or(length);
        semitones += voice.slide * std::min(1.0, t / slideTime);
    }
    if (voice.vibrato.depth > 0) {
        constexpr double kFadeIn = 0.15; // s for the wobble to reach its full depth
        const double fade = std::clamp((t - voice.vibrato.delay) / kFadeIn, 0.0, 1.0);
        semitones += voice.vibrato.depth * fade * std::sin(2 * std::numbers::pi * voice.vibrato.rate * t);
    }
    return semitones == 0 ? freq : freq * std::exp2(semitones / 12);
}

// A plucked string: a delay line one period long, fed back through a two-point average.
class PluckString {
public:
    PluckString(const Voice& voice, double freq, Random& random) {
        const double lowest = freq * std::exp2((std::min(0.0, voice.slide) - voice.vibrato.depth) / 12);
        line_.assign(static_cast<std::size_t>(kSampleRate / lowest) + 4, 0.0);
        const std::size_t period =
            std::min(line_.size() - 2, static_cast<std::size_t>(std::ceil(kSampleRate / freq)));
        double previous = 0, mean = 0;
        for (std::size_t i = 0; i < period; ++i) {
            const double value = random.Next();
            line_[i] = 0.5 * (value + previous); // a slightly softened burst
            previous = value;
            mean += line_[i];
        }
        mean /= static_cast<double>(period);
        for (std::size_t i = 0; i < period; ++i)
            line_[i] -= mean; // no DC left to ring on
        write_ = period;
        ring_ = voice.ring;
    }

    double Next(double freq) {
        const double size = static_cast<double>(line_.size());
        const double delay = std::clamp(kSampleRate / freq - 0.5, 1.0, size - 3);
        const double value = 0.5 * (Read(delay) + Read(delay + 1));
        if (freq != lossFreq_) {
            loss_ = std::pow(10.0, -3.0 / (ring_ * freq)); // -60 dB after ring s
            lossFreq_ = freq;
        }
        const double out = loss_ * value;
        line_[write_] = out;
        write_ = (write_ + 1) % line_.size();
        return out;
    }

private:
    double Read(double back) const {
        double position = static_cast<double>(write_) - back;
        if (position < 0)
            position += static_cast<double>(line_.size());
        const std::size_t first = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(first);
        return line_[first % line_.size()] * (1 - fraction) + line_[(first + 1) % line_.size()] * fraction;
    }

    std::vector<double> line_;
    std::size_t write_ = 0;
    double ring_ = 1;
    double loss_ = 1;     // gain per trip round the string
    double lossFreq_ = 0; // the pitch loss_ was worked out for
};

inline double Sweep(double from, std::optional<double> to, double fraction) {
    return to ? from * std::pow(*to / from, fraction) : from;
}

} // namespace detail

// Renders one voice from its start until its release has ended (filters, volume and envelope
// applied) into out, which is resized to fit.
inline void RenderVoice(const Voice& voice, double freq, double gate, std::uint64_t seed,
                        std::vector<float>& out) {
    const double length = gate + voice.envelope.release;
    const std::size_t count = SamplesFor(length);
    out.assign(count, 0.0f);
    if (count == 0)
        return;
    Random random(seed);
    const bool pitchMoves = voice.slide != 0 || voice.vibrato.depth > 0;
    const bool sweeps = voice.lowpassEnd || voice.highpassEnd;
    const std::vector<double> single = {1.0};
    const std::vector<double>& harmonics = voice.harmonics.empty() ? single : voice.harmonics;
    std::optional<detail::PluckString> string;
    if (voice.wave == Wave::Pluck)
        string.emplace(voice, freq, random);
    Svf lowpass, highpass;
    double phase = 0, held = random.Next();
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = pitchMoves ? detail::PitchAt(voice, freq, length, t) : freq;
        const double dt = f / kSampleRate;
        double x = 0;
        if (voice.wave == Wave::Pluck) {
            x = string->Next(f);
        } else if (voice.wave == Wave::Noise) {
            if (f <= 0) {
                x = random.Next();
            } else {
                phase += dt;
                if (phase >= 1) {
                    phase -= std::floor(phase);
                    held = random.Next();
                }
                x = held;
            }
        } else {
            for (std::size_t k = 0; k < harmonics.size(); ++k) {
                const double multiple = static_cast<double>(k + 1);
                if (multiple * f >= 0.5 * kSampleRate)
                    break; // partials past the Nyquist frequency would fold back as noise
                if (harmonics[k] == 0)
                    continue;
                double p = multiple * phase;
                p -= std::floor(p);
                x += harmonics[k] * Shape(voice.wave, p, multiple * dt, voice.duty);
            }
            phase += dt;
            phase -= std::floor(phase);
        }
        if (voice.highpass) {
            if (i == 0 || sweeps)
                highpass.Tune(detail::Sweep(*voice.highpass, voice.highpassEnd, t / length), voice.resonance);
            highpass.Process(x);
            x = highpass.High();
        }
        if (voice.lowpass) {
            if (i == 0 || sweeps)
                lowpass.Tune(detail::Sweep(*voice.lowpass, voice.lowpassEnd, t / length), voice.resonance);
            x = lowpass.Process(x);
        }
        out[i] = static_cast<float>(x * voice.volume * EnvelopeLevel(voice.envelope, gate, t));
    }
}

// The seed of the index-th voice of a sound.
inline std::uint64_t VoiceSeed(std::uint64_t soundSeed, std::size_t index) {
    return Random(soundSeed ^ (0xD1B54A32D192ED03ull * (index + 1))).NextBits();
}

// Mixes every voice of a sound, before scaling to its peak. A loop's tails wrap to its start,
// so the last sample runs on into the first.
inline std::vector<float> MixSound(const Sound& sound) {
    const std::vector<NoteEvent> events = CollectEvents(sound);
    const std::size_t count = std::max<std::size_t>(1, SamplesFor(SoundLength(sound, events)));
    std::vector<float> mix(count, 0.0f);
    std::vector<float> voice;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const NoteEvent& event = events[e];
        RenderVoice(*event.voice, event.freq, event.gate, VoiceSeed(sound.seed, e), voice);
        const std::size_t offset = static_cast<std::size_t>(std::llround(event.start * kSampleRate));
        for (std::size_t i = 0; i < voice.size(); ++i) {
            const std::size_t at = offset + i;
            if (sound.loop)
                mix[at % count] += static_cast<float>(voice[i] * event.gain);
            else if (at < count)
                mix[at] += static_cast<float>(voice[i] * event.gain);
        }
    }
    if (sound.echo) {
        const std::vector<float> dry = mix;
        const std::size_t delay = std::max<std::size_t>(1, SamplesFor(sound.echo->delay));
        double gain = 1;
        for (int repeat = 1; repeat <= sound.echo->count; ++repeat) {
            gain *= sound.echo->feedback;
            const std::size_t shift = delay * static_cast<std::size_t>(repeat);
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t at = i + shift;
                if (sound.loop)
                    mix[at % count] += static_cast<float>(dry[i] * gain);
                else if (at < count)
                    mix[at] += static_cast<float>(dry[i] * gain);
            }
        }
    }
    return mix;
}

// Most a loudness may lift a mix past the level where its loudest sample meets the peak; the
// samples above the knee are then rounded off so that none passes the peak.
inline constexpr double kMaxLimiterGainDb = 3;
inline constexpr double kLimiterKnee = 0.75; // fraction of the peak where rounding off starts

// A sample scaled to full scale 1, rounded off above knee × ceiling so that it stays under ceiling.
inline double SoftLimit(double x, double ceiling) {
    const double knee = kLimiterKnee * ceiling;
    const double size = std::abs(x);
    if (size <= knee)
        return x;
    return std::copysign(knee + (ceiling - knee) * std::tanh((size - knee) / (ceiling - knee)), x);
}

// The finished clip as 16-bit samples: its loudest sample at the sound's peak level; or, with a
// loudness, its RMS at that level, the loudest samples rounded off under the peak where reaching it
// needs (at most kMaxLimiterGainDb) more. A mix that is silent throughout stays silent.
inline std::vector<std::int16_t> RenderSound(const Sound& sound) {
    const std::vector<float> mix = MixSound(sound);
    float loudest = 0;
    double power = 0;
    for (const float x : mix) {
        loudest = std::max(loudest, std::abs(x));
        power += static_cast<double>(x) * x;
    }
    std::vector<std::int16_t> samples(mix.size());
    if (loudest == 0)
        return samples;
    double scale = sound.peak / loudest; // to full scale 1
    bool limit = false;
    if (sound.loudness) {
        const double rms = std::sqrt(power / static_cast<double>(mix.size()));
        const double wanted = std::pow(10.0, *sound.loudness / 20) / rms;
        limit = wanted > scale;
        scale = std::min(wanted, scale * std::pow(10.0, kMaxLimiterGainDb / 20));
    }
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double x = limit ? SoftLimit(mix[i] * scale, sound.peak) : mix[i] * scale;
        samples[i] = static_cast<std::int16_t>(std::clamp<long>(std::lround(x * 32767.0), -32767, 32767));
    }
    return samples;
}

} // namespace sfxsynth
