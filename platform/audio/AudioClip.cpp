/*
 * Turns the bytes of a RIFF WAVE file into an AudioClip. ParseWav walks the chunks once, noting
 * the format and where the samples lie, and judges most of the values after the walk, so the fmt
 * and data chunks may come in either order. The small readers before it check no bounds; ParseWav
 * makes sure of the bytes before calling them. When just the head of a file is given, sizes are
 * checked against the whole file's length and no samples are touched. Every refusal returns its
 * message before a clip is built.
 */
#include "platform/audio/AudioClip.h"
#include "platform/system/Result.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

// Little-endian, put together byte by byte, so host byte order and alignment do not matter: 44 AC
// 00 00 (hex) gives 44100. Each byte is widened before its shift, which keeps the top one out of
// the sign bit of an int. The caller guarantees four bytes at `at`.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Compares exactly four bytes, so a shorter id needs its padding: "fmt " with the space.
bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    return true;
}

// A chunk id fit for an error message: unprintable bytes become '?'.
std::string ChunkName(std::span<const std::uint8_t> b, std::size_t at) {
    std::string id(4, '?');
    for (int i = 0; i < 4; ++i)
        if (b[at + i] >= 0x20 && b[at + i] < 0x7F)
            id[i] = static_cast<char>(b[at + i]);
    return "\"" + id + "\"";
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

} // namespace

// Drops the last extension and no more: "sounds/a.b.wav" gives "a.b". A name whose last dot is its
// first character, such as ".wav", is kept whole rather than becoming empty.
std::string ClipNameFromPath(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

Result<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string_view path, bool withSamples,
                           std::uint64_t fileSize) {
    using R = Result<AudioClip>;
    // A `fileSize` of 0 or one below the bytes given means that `bytes` is the whole file.
    const std::uint64_t length = std::max<std::uint64_t>(fileSize, bytes.size());
    const bool head = length > bytes.size(); // only the head of the file was read
    if (head && withSamples)
        return R::Fail("only the first " + std::to_string(bytes.size()) + " bytes were read");
    if (bytes.size() < 12)
        return R::Fail("only " + std::to_string(bytes.size()) + " bytes, shorter than a RIFF header");
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return R::Fail("not a RIFF WAVE file");
    // Everything after the RIFF chunk (some writers append junk) is ignored.
    const std::uint64_t end = 8 + std::uint64_t(ReadU32(bytes, 4));
    // `end` adds the 8 bytes that the RIFF size does not count: 1036 announced gives 1044.
    // Comparing with the file's length rather than the bytes at hand lets a head pass while still
    // catching a truncated file.
    if (end > length)
        return R::Fail("truncated: the header announces " + std::to_string(end) + " bytes, the file has " +
                       std::to_string(length));

    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data; // the samples, when the whole file was read
    std::uint64_t dataSize = 0;
    bool haveData = false;
    std::uint64_t at = 12;
    while (at + 8 <= end) {
        if (at + 8 > bytes.size())
            break; // past the head: the chunks needed were before it, or are missed below
        // Held in 64 bits so that `body + size` cannot wrap for a size near 4 GiB.
        const std::uint64_t size = ReadU32(bytes, at + 4);
        const std::uint64_t body = at + 8;
        if (body + size > end)
            return R::Fail("truncated inside the chunk " + ChunkName(bytes, at));
        if (HasTag(bytes, at, "fmt ") && !haveFormat) {
            // At most 40 bytes of the body are read below, so a longer chunk need not lie wholly
            // in the head, and a plain 16-byte one is not asked for 40.
            if (body + std::min<std::uint64_t>(size, 40) > bytes.size())
                return R::Fail("the fmt chunk lies past the first " + std::to_string(bytes.size()) +
                               " bytes");
            if (size < 16)
                return R::Fail("fmt chunk of " + std::to_string(size) + " bytes, shorter than 16");
            format.tag = ReadU16(bytes, body);
            format.channels = ReadU16(bytes, body + 2);
            format.sampleRate = ReadU32(bytes, body + 4);
            format.blockAlign = ReadU16(bytes, body + 12);
            format.bitsPerSample = ReadU16(bytes, body + 14);
            // The extensible header names the real encoding in the first two bytes of its GUID.
            if (format.tag == kFormatExtensible) {
                // The GUID starts at byte 24 and is 16 bytes long, hence 40.
                if (size < 40)
                    return R::Fail("extensible fmt chunk of " + std::to_string(size) +
                                   " bytes, shorter than 40");
                format.tag = ReadU16(bytes, body + 24);
            }
            haveFormat = true;
        } else if (HasTag(bytes, at, "data") && !haveData) {
            // The span stays inside `bytes`: without a head, `end` is at most `bytes.size()`, and
            // the chunk was checked against `end`. In a head the samples may run past the bytes,
            // so their size alone is kept.
            if (!head)
                data = bytes.subspan(body, size);
            dataSize = size;
            haveData = true;
        }
        // A body at 20 of 5 bytes puts the next chunk at 26.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFormat)
        return R::Fail("no fmt chunk");
    if (!haveData)
        return R::Fail("no data chunk");
    if (format.tag != kFormatPcm)
        return R::Fail("encoding " + std::to_string(format.tag) + " is not integer PCM");
    if (format.channels != 1 && format.channels != 2)
        return R::Fail(std::to_string(format.channels) + " channels; only mono and stereo are read");
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return R::Fail(std::to_string(format.bitsPerSample) + " bits per sample; only 8 and 16 are read");
    if (format.sampleRate == 0 || format.sampleRate > kMaxSampleRate)
        return R::Fail("sample rate " + std::to_string(format.sampleRate) + " Hz is out of range");
    const int bytesPerSample = format.bitsPerSample / 8;
    // Block align is the bytes of one frame: 2 channels of 16 bits make 4. With channels and bits
    // already limited, passing this check also means it is not zero, which the divisions below
    // rely on.
    if (format.blockAlign != format.channels * bytesPerSample)
        return R::Fail("block align " + std::to_string(format.blockAlign) + " does not fit " +
                       std::to_string(format.channels) + " channels of " +
                       std::to_string(format.bitsPerSample) + " bits");
    if (dataSize == 0)
        return R::Fail("the data chunk holds no samples");
    if (dataSize % format.blockAlign != 0)
        return R::Fail("the data chunk ends inside a frame");

    AudioClip clip;
    clip.path = std::string(path);
    clip.name = ClipNameFromPath(path);
    clip.sampleRate = static_cast<int>(format.sampleRate);
    clip.channels = format.channels;
    // Taken from the announced size, so it is right for a head too: 176400 bytes at 4 per frame
    // are 44100 frames.
    clip.frames = static_cast<std::int64_t>(dataSize / format.blockAlign);
    if (!withSamples)
        return R::Success(std::move(clip));
    // Counts single values, not frames. Samples are never wanted together with a head, so `data`
    // covers the whole chunk here.
    clip.samples.resize(data.size() / bytesPerSample);
    // Multiplying by 256 spreads 8 bits over the 16-bit range: 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    if (bytesPerSample == 1) {
        // 8-bit PCM is unsigned with its midpoint at 128.
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] = static_cast<std::int16_t>((int(data[i]) - 128) * 256);
    } else {
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] = static_cast<std::int16_t>(ReadU16(data, 2 * i));
    }
    return R::Success(std::move(clip));
}

} // namespace platform
