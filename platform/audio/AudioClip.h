#pragma once
// AudioClip: a sound loaded into memory as 16-bit PCM, and the WAV reader that makes one.

#include "platform/object/Asset.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

class AudioClip : public Asset {
public:
    std::string name;                  // the file name without folders and extension ("Coin")
    int sampleRate = 0;                // frames per second (Hz)
    int channels = 0;                  // 1 (mono) or 2 (stereo)
    std::int64_t frames = 0;           // samples per channel
    std::vector<std::int16_t> samples; // frames × channels, channels interleaved; 8-bit data widened;
                                       // empty when read without them

    // Duration in seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(double(frames) / sampleRate) : 0.0f; }
};

// Reads a RIFF WAVE file holding integer PCM, 8 or 16 bits, mono or stereo. Anything else,
// and any truncated or malformed file, is refused with a message naming the fault (not the
// file, which the caller knows). `path` is the clip's resource path; its last component
// without extension becomes the clip's name. Without `withSamples` only the format and length
// are kept (for a backend that plays nothing), and `bytes` may be the head of a file of
// `fileSize` bytes: its chunks are checked against that size, and its format and the data
// chunk's header must lie in the head.
Result<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string_view path,
                           bool withSamples = true, std::uint64_t fileSize = 0);

// Bytes of a WAVE file that hold its format and the data chunk's header, for a reader that
// keeps no samples (our clips have them in the first 44).
inline constexpr std::size_t kWavHeadBytes = 4096;

// "sounds/Coin.wav" -> "Coin".
std::string ClipNameFromPath(std::string_view path);

} // namespace platform
