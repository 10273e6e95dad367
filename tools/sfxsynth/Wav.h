#pragma once
// Encodes 16-bit PCM mono WAV files.

#include "tools/sfxsynth/Model.h"

#include <cstdint>
#include <vector>

namespace sfxsynth {

inline constexpr std::size_t kWavHeaderSize = 44; // bytes before the first sample

// A complete WAV file (RIFF, PCM, mono, 16 bit, kSampleRate) holding the samples.
inline std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(2 * samples.size());
    std::vector<std::uint8_t> bytes(kWavHeaderSize + dataSize);
    std::size_t at = 0;
    const auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i)
            bytes[at++] = static_cast<std::uint8_t>(four[i]);
    };
    const auto u16 = [&](std::uint32_t value) {
        bytes[at++] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[at++] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    const auto u32 = [&](std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    };
    text("RIFF");
    u32(36 + dataSize); // everything after this field
    text("WAVE");
    text("fmt ");
    u32(16);              // fmt chunk size
    u16(1);               // PCM
    u16(1);               // channels
    u32(kSampleRate);     // frames per second
    u32(kSampleRate * 2); // bytes per second
    u16(2);               // bytes per frame
    u16(16);              // bits per sample
    text("data");
    u32(dataSize);
    for (const std::int16_t sample : samples)
        u16(static_cast<std::uint16_t>(sample));
    return bytes;
}

} // namespace sfxsynth
