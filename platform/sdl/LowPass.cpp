/*
 * Smooths 16-bit sound in place by running each channel through two chained one-pole stages. Their
 * state carries over from one Process call to the next, so buffers join without a click.
 */
#include "platform/sdl/LowPass.h"

#include <algorithm>
#include <cmath>

namespace platform {

float LowPass::Coefficient(float cutoffHz, int sampleRate) {
    // Written as a negation so that a NaN cutoff also gives 1, which makes a stage follow its
    // input exactly.
    if (sampleRate <= 0 || !(cutoffHz > 0))
        return 1;
    const float nyquist = 0.5f * static_cast<float>(sampleRate);
    const float fc = std::min(cutoffHz, nyquist);
    // 1000 Hz at 44100 Hz gives about 0.133.
    return 1 - std::exp(-6.2831853f * fc / static_cast<float>(sampleRate));
}

void LowPass::Reset() {
    std::fill(std::begin(stage1_), std::end(stage1_), 0.0f);
    std::fill(std::begin(stage2_), std::end(stage2_), 0.0f);
}

void LowPass::Process(std::int16_t* samples, int frames, int channels) {
    if (!on())
        return;
    const float a = coefficient_.load(std::memory_order_relaxed);
    const int kept = std::min(channels, kMaxChannels);
    for (int f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + static_cast<long>(f) * channels;
        for (int c = 0; c < kept; ++c) {
            stage1_[c] += a * (static_cast<float>(frame[c]) - stage1_[c]);
            stage2_[c] += a * (stage1_[c] - stage2_[c]);
            frame[c] = static_cast<std::int16_t>(std::clamp(std::lround(stage2_[c]), -32768L, 32767L));
        }
    }
}

} // namespace platform
