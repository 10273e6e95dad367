/*
 * Builds WAV files in memory and checks what ParseWav accepts, refuses and returns. A test changes
 * some parts of a WavLayout, Build turns it into bytes, and Parse hands them to the reader under a
 * fixed path. The defaults make a valid file, so a refusal can be traced to the part that was
 * changed. Later tests cut or overwrite finished bytes instead, and the last one reads the
 * generated sounds from disk.
 */
#include "platform/audio/AudioClip.h"
#include "platform/system/Result.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV stores its numbers: 0x1234 becomes 0x34, 0x12. Put32 keeps the same order
// by sending its low half before its high half.
void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}
// The size field counts the body without the padding byte, while the next chunk starts at an even
// offset. A body of 5 bytes is written with size 5 but takes 6 bytes after the chunk header.
void PutChunk(Bytes& b, const char* tag, const Bytes& body) {
    PutTag(b, tag);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2)
        b.push_back(0);
}

// The parts of a WAV file, each open to being made wrong.
struct WavLayout {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
    int blockAlign = -1; // -1: the right value
    bool extensible = false;
    unsigned subFormat = 1;
    Bytes data = {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12}; // 0, 32767, -32768, 0x1234
    Bytes before; // chunks written between the header and fmt
    bool formatChunk = true;
    bool dataChunk = true;
    bool dataFirst = false;
};

// Writes the fmt body first, then places the chunks in the order the layout asks for, and wraps
// them in the RIFF header last because that needs their total size. With the default layout the
// result is 52 bytes: 12 of RIFF and WAVE, 24 of fmt, 8 of data header and 8 of samples. Tests
// that patch or cut bytes by offset depend on this arrangement.
Bytes Build(const WavLayout& s) {
    Bytes fmt;
    Put16(fmt, s.extensible ? 0xFFFE : s.tag);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // Bytes per frame: 2 channels of 8 bits give 2 * 8 / 8 = 2. An override such as 3 also goes
    // into the byte rate below, so those two fields still agree with each other.
    unsigned align = s.blockAlign >= 0 ? unsigned(s.blockAlign) : s.channels * s.bits / 8;
    Put32(fmt, s.rate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    if (s.extensible) {
        Put16(fmt, 22);     // extension size
        Put16(fmt, s.bits); // valid bits
        // The channel mask has one bit set for mono and two for stereo, matching the channel
        // counts the extensible layouts here use.
        Put32(fmt, s.channels == 1 ? 0x4 : 0x3);
        Put16(fmt, s.subFormat);
        const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    Bytes body;
    PutTag(body, "WAVE");
    body.insert(body.end(), s.before.begin(), s.before.end());
    if (s.dataChunk && s.dataFirst)
        PutChunk(body, "data", s.data);
    if (s.formatChunk)
        PutChunk(body, "fmt ", fmt);
    if (s.dataChunk && !s.dataFirst)
        PutChunk(body, "data", s.data);
    Bytes file;
    PutTag(file, "RIFF");
    // The RIFF size counts from the WAVE tag on, so it leaves out these first 8 bytes: 44 for the
    // default file of 52.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Result<AudioClip> Parse(const Bytes& bytes) {
    return ParseWav(bytes, "sounds/Test.wav");
}

TEST(Wav, SixteenBitMono) {
    Result<AudioClip> r = Parse(Build({}));
    ASSERT_TRUE(r.Ok()) << r.error;
    const AudioClip& clip = r.value;
    EXPECT_EQ(clip.name, "Test");
    EXPECT_EQ(clip.path, "sounds/Test.wav");
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.channels, 1);
    // 8 data bytes at 2 bytes a frame.
    EXPECT_EQ(clip.frames, 4);
    EXPECT_FLOAT_EQ(clip.length(), 4.0f / 22050);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 32767, -32768, 0x1234}));
}

// The headless game keeps the format and length, which the recorder needs, and no samples; a
// bad file is refused all the same.
TEST(Wav, WithoutSamplesKeepsFormatAndLength) {
    const Bytes bytes = Build({});
    std::span<const std::uint8_t> span(bytes);
    Result<AudioClip> r = ParseWav(span, "sounds/Test.wav", false);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.value.name, "Test");
    EXPECT_EQ(r.value.sampleRate, 22050);
    EXPECT_EQ(r.value.frames, 4);
    EXPECT_TRUE(r.value.samples.empty());
    // One byte less makes the data chunk run past the end of the file, which is refused even
    // though the samples would be dropped.
    EXPECT_FALSE(ParseWav(span.first(span.size() - 1), "sounds/Test.wav", false).Ok());
}

// Without samples the head of a file is enough: its chunks are checked against the whole
// file's length, and what is not in the head is not needed.
TEST(Wav, WithoutSamplesTheHeadOfAFileIsEnough) {
    WavLayout layout;
    layout.data.assign(20000, 0); // 10,000 frames
    const Bytes bytes = Build(layout);
    // With the format first, the sample data starts at byte 44, so 64 bytes hold the whole fmt
    // chunk, the data chunk's header and 20 bytes of samples. The frame count has to come from the
    // chunk's size field: 20000 / 2 = 10000.
    std::span<const std::uint8_t> head = std::span<const std::uint8_t>(bytes).first(64);
    Result<AudioClip> r = ParseWav(head, "sounds/Test.wav", false, bytes.size());
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.value.frames, 10000);
    // The head is unchanged; just the stated file length is 2 bytes too small for the data chunk.
    EXPECT_FALSE(ParseWav(head, "sounds/Test.wav", false, bytes.size() - 2).Ok()) << "a truncated file";
    EXPECT_FALSE(ParseWav(head, "sounds/Test.wav", true, bytes.size()).Ok()) << "samples need the whole file";
    // The data chunk now takes bytes 12 to 20019, which puts the fmt chunk far beyond the 64 bytes
    // passed in.
    layout.dataFirst = true; // the format after the samples: not in the head
    const Bytes late = Build(layout);
    EXPECT_FALSE(
        ParseWav(std::span<const std::uint8_t>(late).first(64), "sounds/Test.wav", false, late.size()).Ok());
}

TEST(Wav, EightBitStereoIsWidenedAroundItsMidpoint) {
    WavLayout s;
    s.channels = 2;
    s.bits = 8;
    s.rate = 8000;
    s.data = {0, 128, 255, 129, 64, 192};
    Result<AudioClip> r = Parse(Build(s));
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.value.channels, 2);
    EXPECT_EQ(r.value.frames, 3);
    // Eight-bit samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 0 gives
    // -32768, 129 gives 256 and 255 gives 127 * 256 = 32512, not 32767.
    EXPECT_EQ(r.value.samples, (std::vector<std::int16_t>{-32768, 0, 32512, 256, -16384, 16384}));
}

TEST(Wav, ExtensiblePcmAndForeignChunksAreRead) {
    WavLayout s;
    s.extensible = true;
    s.channels = 2;
    Bytes list;
    // A reader that forgot the padding byte would look for the fmt chunk one byte too early.
    PutChunk(list, "LIST", {'I', 'N', 'F', 'O', 'x'}); // odd size: padded
    s.before = list;
    Bytes file = Build(s);
    // Build has already written the RIFF size, so these four bytes lie outside it. Taken as a
    // chunk they would be a tag with no size.
    file.insert(file.end(), {'j', 'u', 'n', 'k'}); // past the RIFF chunk: ignored
    Result<AudioClip> r = Parse(file);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.value.channels, 2);
    EXPECT_EQ(r.value.frames, 2);
    // Samples are interleaved, so index 1 is the second channel of the first frame.
    EXPECT_EQ(r.value.samples[1], 32767);
}

TEST(Wav, DataBeforeFormatIsRead) {
    WavLayout s;
    s.dataFirst = true;
    Result<AudioClip> r = Parse(Build(s));
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.value.frames, 4);
}

struct BadCase {
    const char* what;
    WavLayout layout;
    const char* error; // part of the message
};

// Each case starts from the valid defaults and changes one thing. Where that alters the frame
// size, the data is resized to whole frames where needed, so that the expected fault is not hidden
// by a partial frame.
TEST(Wav, MalformedFilesAreRefusedWithTheirFault) {
    auto with = [](auto change) {
        WavLayout s;
        change(s);
        return s;
    };
    const BadCase cases[] = {
        {"float encoding", with([](WavLayout& s) {
             s.tag = 3;
             s.bits = 32;
         }),
         "not integer PCM"},
        {"compressed encoding", with([](WavLayout& s) { s.tag = 2; }), "not integer PCM"},
        {"extensible float", with([](WavLayout& s) {
             s.extensible = true;
             s.subFormat = 3;
         }),
         "not integer PCM"},
        {"24 bits", with([](WavLayout& s) {
             s.bits = 24;
             // 24-bit mono takes 3 bytes a frame; the default 8 bytes would end inside the third
             // frame, while 9 make three whole ones.
             s.data.resize(9);
         }),
         "24 bits"},
        {"six channels", with([](WavLayout& s) {
             s.channels = 6;
             // Six 16-bit channels take 12 bytes, so this is exactly one frame.
             s.data.resize(12);
         }),
         "6 channels"},
        {"no channels", with([](WavLayout& s) { s.channels = 0; }), "0 channels"},
        {"rate zero", with([](WavLayout& s) { s.rate = 0; }), "sample rate 0"},
        {"block align", with([](WavLayout& s) { s.blockAlign = 3; }), "block align 3"},
        {"half a frame", with([](WavLayout& s) { s.data.resize(7); }), "inside a frame"},
        {"no samples", with([](WavLayout& s) { s.data.clear(); }), "no samples"},
        {"no data", with([](WavLayout& s) { s.dataChunk = false; }), "no data chunk"},
        {"no format", with([](WavLayout& s) { s.formatChunk = false; }), "no fmt chunk"},
    };
    for (const BadCase& c : cases) {
        Result<AudioClip> r = Parse(Build(c.layout));
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(Wav, ForeignHeadersAreRefused) {
    Bytes good = Build({});
    Bytes notRiff = good;
    notRiff[0] = 'X';
    Bytes notWave = good;
    notWave[8] = 'A';
    Bytes shortFormat = good;
    // Byte 16 is the low byte of the fmt size, after 12 bytes of RIFF and WAVE and the 4 of the
    // chunk tag.
    shortFormat[16] = 14; // fmt chunk size, leaving data misread
    EXPECT_NE(Parse(notRiff).error.find("not a RIFF WAVE"), std::string::npos);
    EXPECT_NE(Parse(notWave).error.find("not a RIFF WAVE"), std::string::npos);
    EXPECT_NE(Parse(shortFormat).error.find("shorter than 16"), std::string::npos);
    EXPECT_FALSE(Parse({}).Ok());
}

TEST(Wav, EveryTruncationIsRefused) {
    for (bool extensible : {false, true}) {
        WavLayout s;
        s.extensible = extensible;
        const Bytes file = Build(s);
        ASSERT_TRUE(Parse(file).Ok());
        // Runs from the empty file up to one byte short of the full one, so cuts fall in the
        // headers, the format and the samples, for both the plain and the extensible layout. Each
        // refusal must also carry a message.
        for (size_t n = 0; n < file.size(); ++n) {
            Bytes cut(file.begin(), file.begin() + n);
            Result<AudioClip> r = Parse(cut);
            EXPECT_FALSE(r.Ok()) << "cut at " << n;
            EXPECT_FALSE(r.error.empty()) << "cut at " << n;
        }
    }
}

TEST(Wav, DamagedBytesNeverCrashTheReader) {
    const Bytes good = Build({});
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 5000; ++round) {
        Bytes damaged = good;
        for (int k = 0; k < 3; ++k)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        Result<AudioClip> r = Parse(damaged);
        if (r.Ok()) {
            // Damage to sample bytes can leave a valid file. Whatever is accepted must still hold
            // exactly frames * channels samples, since code that indexes by frame relies on it.
            EXPECT_EQ(r.value.samples.size(), size_t(r.value.frames * r.value.channels));
        } else {
            ++refused;
        }
    }
    // Guards against a loop whose damage never reached anything the reader checks.
    EXPECT_GT(refused, 0);
}

TEST(Wav, NamesComeFromTheLastPathComponent) {
    EXPECT_EQ(ClipNameFromPath("sounds/Coin.wav"), "Coin");
    EXPECT_EQ(ClipNameFromPath("Music/Clips/3"), "3");
    EXPECT_EQ(ClipNameFromPath("Coin"), "Coin");
    // Just the last dot of the last component starts the extension, so dots in folders or earlier
    // in the name are kept out of it.
    EXPECT_EQ(ClipNameFromPath("a.b/c.d.wav"), "c.d");
}

// The game's own sounds (made by the build) are all read, as the 16-bit mono clips they are made as.
TEST(Wav, EveryShippedSoundIsRead) {
    const std::filesystem::path dir = std::filesystem::path(MARLUNE_GENERATED_DIR) / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".wav")
            continue;
        Bytes bytes(std::filesystem::file_size(entry.path()));
        std::ifstream(entry.path(), std::ios::binary)
            .read(reinterpret_cast<char*>(bytes.data()), bytes.size());
        Result<AudioClip> r = ParseWav(bytes, entry.path().string());
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.value.channels, 1) << entry.path();
        EXPECT_EQ(r.value.sampleRate, 22050) << entry.path();
        EXPECT_GT(r.value.length(), 0.0f) << entry.path();
        ++count;
    }
    // Without this, an empty directory would pass with nothing read.
    EXPECT_GT(count, 0);
}

} // namespace
