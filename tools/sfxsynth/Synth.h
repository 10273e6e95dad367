#pragma once
// The synthesiser: a sound description in, one WAV file per sound out.
//
// Every clip is 16-bit PCM mono at kSampleRate. The same description always gives the same bytes
// (noise is seeded from the sound's name unless it sets a seed).

#include "tools/sfxsynth/Model.h"
#include "tools/sfxsynth/Parser.h"
#include "tools/sfxsynth/Render.h"
#include "tools/sfxsynth/Wav.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sfxsynth {

// The WAV file of one sound. Throws DescriptionError if the sound renders to silence.
inline std::vector<std::uint8_t> SynthesizeWav(const Sound& sound) {
    const std::vector<std::int16_t> samples = RenderSound(sound);
    if (std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }))
        throw DescriptionError("sound \"" + sound.name + "\"", "", "renders to silence");
    return EncodeWav(samples);
}

} // namespace sfxsynth
