#pragma once
// LowPass: the listener's low-pass filter as the mixer applies it to 16-bit interleaved
// samples: two one-pole stages in series (12 dB per octave above the cutoff). Its one
// coefficient can be changed from another thread while the audio thread filters.

#include <atomic>
#include <cstdint>

namespace platform {

class LowPass {
public:
    static constexpr int kMaxChannels = 8; // interleaved channels it keeps state for

    // The coefficient of a one-pole stage for `cutoffHz` at `sampleRate` (Hz), in (0, 1].
    static float Coefficient(float cutoffHz, int sampleRate);

    // Switches the filter; off passes samples through untouched.
    void Set(bool on, float coefficient) {
        coefficient_.store(coefficient, std::memory_order_relaxed);
        on_.store(on, std::memory_order_release);
    }
    bool on() const { return on_.load(std::memory_order_acquire); }
    // Forgets the signal so far (a new sound starts); not while Process may run.
    void Reset();

    // Filters `frames` frames of `channels` interleaved samples in place.
    void Process(std::int16_t* samples, int frames, int channels);

private:
    std::atomic<bool> on_{false};
    std::atomic<float> coefficient_{1};
    float stage1_[kMaxChannels] = {};
    float stage2_[kMaxChannels] = {};
};

} // namespace platform
