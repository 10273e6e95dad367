/*
 * Turns the bytes of a WAV file into header fields and 16-bit samples. ReadBytes loads the file
 * and ParseWav takes it apart, reading each number through ReadLe. An unreadable file becomes an
 * empty vector, which ParseWav then reports as not RIFF. Look at error before anything else, since
 * the other fields may already be partly filled when it is set.
 */
#pragma once
// A WAV reader for the tests, written apart from the synthesiser's encoder so that each checks
// the other: it walks the RIFF chunks and reports the first thing that is wrong.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace wavtest {

struct WavFile {
    std::string error; // empty when the file is a well-formed PCM WAV
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples; // 16-bit data, all channels interleaved
};

// Starts at the highest byte and shifts down, so 44 AC (hex) gives 0xAC44, or 44100. The caller
// keeps at + size within bytes.
inline std::uint32_t ReadLe(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return value;
}

inline WavFile ParseWav(const std::vector<std::uint8_t>& bytes) {
    WavFile wav;
    const auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    if (bytes.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") {
        wav.error = "not a RIFF WAVE file";
        return wav;
    }
    // The stored size leaves out the first 8 bytes: a 44-byte file must say 36.
    if (ReadLe(bytes, 4, 4) != bytes.size() - 8) {
        wav.error = "RIFF size does not match the file size";
        return wav;
    }
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = tag(at);
        const std::uint32_t size = ReadLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            wav.error = "chunk \"" + id + "\" runs past the end of the file";
            return wav;
        }
        // A shorter fmt chunk is skipped like an unknown one, so haveFormat stays false.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<std::uint16_t>(ReadLe(bytes, body, 2));
            wav.channels = static_cast<std::uint16_t>(ReadLe(bytes, body + 2, 2));
            wav.sampleRate = ReadLe(bytes, body + 4, 4);
            wav.byteRate = ReadLe(bytes, body + 8, 4);
            wav.blockAlign = static_cast<std::uint16_t>(ReadLe(bytes, body + 12, 2));
            wav.bitsPerSample = static_cast<std::uint16_t>(ReadLe(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wav.bitsPerSample != 16 || size % 2 != 0) {
                wav.error = "data chunk without a 16-bit format before it";
                return wav;
            }
            wav.samples.resize(size / 2);
            // Low byte first; the cast restores the sign, so FF FF becomes -1.
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] =
                    static_cast<std::int16_t>(bytes[body + 2 * i] | (bytes[body + 2 * i + 1] << 8));
            haveData = true;
        }
        // An odd chunk is followed by a pad byte: size 5 moves on by 6.
        at = body + size + (size % 2);
    }
    // An odd last chunk without its pad leaves at one past the end, which also counts as an error.
    if (!haveFormat || !haveData)
        wav.error = "missing fmt or data chunk";
    else if (at != bytes.size())
        wav.error = "trailing bytes after the last chunk";
    return wav;
}

// The whole file, or nothing if it cannot be read.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read sets the stream's fail state, so half a file is never returned.
    return in ? bytes : std::vector<std::uint8_t>{};
}

} // namespace wavtest
