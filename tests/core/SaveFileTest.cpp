/*
 * Pins down the byte layout of the save format and how the save file and its backup come through
 * damage. The SaveEncoding tests stay in memory: a sample record is encoded, altered, given a
 * matching checksum where needed, and decoded. The SaveFiles tests write and load real files in a
 * scratch directory and compare names and contents. SaveKills repeats a save or a load in child
 * processes that end before a chosen file-system step. Failures are injected through the one step
 * hook in Files, which has to be cleared again before any write that must succeed.
 */
#include "core/SaveFile.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using game::Data;
using game::DecodeSave;
using game::EncodeSave;
using game::LoadSaveFile;
using game::WriteSaveFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record with a distinct value in every member, the limits of the ranges included.
Data Sample() {
    // These values are spelled out again as hex in kVersionOneMembers and under the checksums of
    // the golden files, so a change here has to be carried over there.
    Data d;
    // 70 is the upper limit: ValuesOutOfRangeAreRefused expects 71 to be refused. Several members
    // below sit on their limits in the same way, such as day 3, missionMultiplier 30, sunday 372
    // and sundayYear 9999.
    d.startSegment = 70;
    // 7.25 has an exact float representation (0x40E80000), so it can be compared for equality
    // after a round trip.
    d.startSpeed = 7.25f;
    d.totalCoin = std::numeric_limits<std::int32_t>::max();
    d.totalGold = 1234;
    d.highScore = 98765;
    d.currentMission = 28;
    d.missionNumber = 41;
    d.missionMultiplier = 30;
    d.day = 3;
    d.week = 2;
    d.letterPicked = 4;
    d.bubbleHave = 5;
    d.cometHave = 6;
    d.rocketHave = 7;
    d.sunday = 372;
    d.dayOfYear = 366;
    d.jackpot = 750000;
    d.maskDuration = 6;
    d.magnetDuration = 1;
    d.x2Duration = 2;
    d.selectedPlayer = 5;
    d.openedChests = 11;
    d.firstLaunch = true;
    d.cometEverUsed = true;
    d.rocketEverUsed = false;
    d.soundSettings = true;
    d.musicSettings = false;
    d.exclamation = true;
    d.taskProgress = {1, 0, 250};
    d.bottlePicked = {40, 3, 0, 12};
    d.purchasedPlayer = {true, false, false, true, false, true};
    d.taskCompleted = {false, true, true};
    d.completedDay = {true, false, true, false};
    d.completedWeek = {false, false, false, true};
    // The one list whose length is stored in the file.
    // MalformedContentIsRefusedEvenWithAGoodChecksum finds that count by its distance from the
    // end, which assumes exactly three words here.
    d.usedWords = {0, 17, 62};
    d.dayYear = 2026;
    d.sundayYear = 9999;
    return d;
}

// The same record as a file of version 1 keeps it: without the years.
Data SampleWithoutYears() {
    Data d = Sample();
    // 0 is what decoding a version 1 file leaves in both years, meaning that they are not known.
    d.dayYear = d.sundayYear = 0;
    return d;
}

// The file with its checksum recomputed, so that only the change under test is wrong.
Bytes Resealed(Bytes bytes) {
    // The checksum is the last four bytes and covers all that comes before them, the header
    // included. At least four bytes are needed, since the unsigned subtraction would wrap on
    // fewer.
    std::size_t body = bytes.size() - 4;
    std::uint32_t crc = game::Crc32(std::span<const std::uint8_t>(bytes).first(body));
    // Stored low byte first: 0xCBF43926 would become 26 39 F4 CB.
    for (int i = 0; i < 4; ++i)
        bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

// Encoder and decoder share this function, so a round trip would pass with any checksum they agree
// on. The published check value for the digits 1 to 9 ties it to the standard CRC-32.
TEST(SaveEncoding, Crc32IsTheStandardOne) {
    const std::string check = "123456789";
    EXPECT_EQ(game::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())),
              0xCBF43926u);
}

TEST(SaveEncoding, EveryMemberRoundTrips) {
    // The default record is tried next to the sample, so that members left at their construction
    // values are covered as well as filled ones.
    for (const Data& d : {Sample(), Data{}}) {
        auto decoded = DecodeSave(EncodeSave(d));
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        EXPECT_TRUE(decoded.value == d);
    }
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // Two digits make one byte; a lone last digit would be dropped, so the strings passed in need
    // an even length.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A file of version 1 as written by earlier builds; later builds must keep reading it.
TEST(SaveEncoding, ReadsTheVersionOneLayout) {
    // Only what differs from a new record is set. The comparison at the end thus also checks that
    // the zeros in the file, and the years it does not have, come out as the construction values.
    Data d;
    d.totalCoin = 1000;
    d.firstLaunch = true;
    d.purchasedPlayer[3] = true;
    d.usedWords = {5, 62};
    // The 151 bytes of payload add up as 22 numbers of 4 bytes (88), 6 flags, 7 list numbers (28),
    // 6 + 11 list flags, and 12 for usedWords: its count and two words. The lists of fixed length
    // have no count in the file.
    const std::string hex = std::string("4d4c5356")      // "MLSV"
                            + "01000000"                 // version 1
                            + "97000000"                 // payload: 151 bytes
                            + "0000000000000000"         // startSegment, startSpeed
                            + "e8030000"                 // totalCoin 1000
                            + std::string(19 * 8, '0')   // totalGold .. openedChests
                            + "010000000000"             // firstLaunch .. exclamation
                            + std::string(7 * 8, '0')    // taskProgress, bottlePicked
                            + "000000010000"             // purchasedPlayer
                            + std::string(11 * 2, '0')   // taskCompleted, completedDay, completedWeek
                            + "02000000050000003e000000" // usedWords {5, 62}
                            + "ebfdf288";                // CRC-32
    const Bytes golden = FromHex(hex);
    auto decoded = DecodeSave(golden);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_TRUE(decoded.value == d);
}

// Version 1's members, each with a distinct value, so that no two members can trade places
// unnoticed; version 2 writes the same and then the two years.
const std::string kVersionOneMembers = std::string("46000000")               // startSegment 70
                                       + "0000e840"                          // startSpeed 7.25
                                       + "ffffff7f"                          // totalCoin 2147483647
                                       + "d2040000"                          // totalGold 1234
                                       + "cd810100"                          // highScore 98765
                                       + "1c000000"                          // currentMission 28
                                       + "29000000"                          // missionNumber 41
                                       + "1e000000"                          // missionMultiplier 30
                                       + "03000000"                          // day 3
                                       + "02000000"                          // week 2
                                       + "04000000"                          // letterPicked 4
                                       + "05000000"                          // bubbleHave 5
                                       + "06000000"                          // cometHave 6
                                       + "07000000"                          // rocketHave 7
                                       + "74010000"                          // sunday 372
                                       + "6e010000"                          // dayOfYear 366
                                       + "b0710b00"                          // jackpot 750000
                                       + "06000000"                          // maskDuration 6
                                       + "01000000"                          // magnetDuration 1
                                       + "02000000"                          // x2Duration 2
                                       + "05000000"                          // selectedPlayer 5
                                       + "0b000000"                          // openedChests 11
                                       + "010100010001"                      // firstLaunch .. exclamation
                                       + "0100000000000000fa000000"          // taskProgress {1, 0, 250}
                                       + "2800000003000000000000000c000000"  // bottlePicked {40, 3, 0, 12}
                                       + "010000010001"                      // purchasedPlayer
                                       + "000101"                            // taskCompleted
                                       + "01000100"                          // completedDay
                                       + "00000001"                          // completedWeek
                                       + "0300000000000000110000003e000000"; // usedWords {0, 17, 62}

// The version 1 layout, member by member.
TEST(SaveEncoding, ReadsTheVersionOneLayoutMemberByMember) {
    // The payload is 4 bytes longer than in the test above, 155 against 151, because usedWords
    // holds three words here and two there.
    const Bytes golden = FromHex(std::string("4d4c5356")             // "MLSV"
                                 + "01000000"                        // version 1
                                 + "9b000000"                        // payload: 155 bytes
                                 + kVersionOneMembers + "28ccbc47"); // CRC-32
    auto decoded = DecodeSave(golden);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_TRUE(decoded.value == SampleWithoutYears()) << "the years not known";
}

// The layout this build writes, version 2: version 1's members, then the two years.
TEST(SaveEncoding, WritesTheVersionTwoLayoutMemberByMember) {
    const Bytes golden = FromHex(std::string("4d4c5356")           // "MLSV"
                                 + "02000000"                      // version 2
                                 + "a3000000"                      // payload: 163 bytes
                                 + kVersionOneMembers + "ea070000" // dayYear 2026
                                 + "0f270000"                      // sundayYear 9999
                                 + "2b5c854c");                    // CRC-32
    auto decoded = DecodeSave(golden);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_TRUE(decoded.value == Sample());
    // Decoding alone would accept a layout that the encoder no longer writes, and a round trip
    // would miss two members swapped on both sides. Comparing the encoder's output with fixed
    // bytes catches both.
    EXPECT_EQ(EncodeSave(Sample()), golden);
}

TEST(SaveEncoding, EveryTruncationIsRefused) {
    const Bytes full = EncodeSave(Sample());
    // The cuts run from no bytes at all to one byte short of the full file, so they fall inside
    // the header, the payload and the checksum.
    for (std::size_t n = 0; n < full.size(); ++n)
        EXPECT_FALSE(DecodeSave(std::span(full).first(n)).Ok()) << "cut at " << n;
    // The opposite error: the record is complete and its checksum right, but one byte follows it.
    Bytes longer = full;
    longer.push_back(0);
    EXPECT_FALSE(DecodeSave(longer).Ok());
}

TEST(SaveEncoding, EverySingleByteChangeIsRefused) {
    const Bytes full = EncodeSave(Sample());
    // The patterns flip the lowest bit, the highest bit and all eight bits. With the 179 bytes of
    // this record that makes 537 damaged files, including those where the checksum itself is hit.
    for (std::uint8_t pattern : {0x01, 0x80, 0xFF})
        for (std::size_t i = 0; i < full.size(); ++i) {
            Bytes bad = full;
            bad[i] ^= pattern;
            EXPECT_FALSE(DecodeSave(bad).Ok()) << "byte " << i << " ^ " << int(pattern);
        }
}

// Without a fresh checksum each of these files would already be refused for its damage, and the
// checks on version, magic, flags and lengths would not be reached. The expected reason shows that
// the intended check answered.
TEST(SaveEncoding, MalformedContentIsRefusedEvenWithAGoodChecksum) {
    const Bytes full = EncodeSave(Sample());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        const char* reason;
    };
    // Offsets into the sample's file. The flags start after the 12-byte header and 22 numbers of 4
    // bytes, at byte 100. The count of usedWords is found from the end: 179 bytes less the
    // checksum (4), the years (8), three words (12) and the count itself (4) gives 151.
    const std::size_t flags = 12 + 22 * 4, count = full.size() - 4 - 2 * 4 - 3 * 4 - 4;
    // After the count come 20 bytes of payload, three words and two years. A count of 6 asks for
    // 24, so the list cannot fit. A count of 2 lets the years be read from the third word and
    // dayYear, which leaves 4 bytes unread. Version 1 expects no years and leaves 8.
    const std::vector<Case> cases = {
        {"a later version", [](Bytes& b) { b[4] = 3; }, "unknown version 3"},
        {"version 0", [](Bytes& b) { b[4] = 0; }, "unknown version 0"},
        {"version 1 with the years", [](Bytes& b) { b[4] = 1; }, "unread payload bytes"},
        {"another magic", [](Bytes& b) { b[0] = 'X'; }, "not a save file"},
        {"a flag of 2", [&](Bytes& b) { b[flags] = 2; }, "flag byte 2"},
        {"a list longer than the file", [&](Bytes& b) { b[count] = 6; }, "does not fit"},
        {"a list shorter than the file", [&](Bytes& b) { b[count] = 2; }, "unread payload bytes"},
    };
    for (const Case& c : cases) {
        Bytes bad = full;
        c.change(bad);
        auto decoded = DecodeSave(Resealed(bad));
        ASSERT_FALSE(decoded.Ok()) << c.what;
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.what << ": " << decoded.error;
    }
}

// CheckRanges and DecodeSave must both name the offending member. EncodeSave writes the value as
// it is, without checking it, which is what lets the test bring it before the decoder.
TEST(SaveEncoding, ValuesOutOfRangeAreRefused) {
    struct Case {
        const char* field;
        std::function<void(Data&)> change;
    };
    // Most limits are tried one step outside: day runs from 0 to 3, so 4 and -1 are refused, and
    // words end at 62, so 63 is. NaN needs a case of its own because its comparisons with any
    // limit are false.
    const std::vector<Case> cases = {
        {"day", [](Data& d) { d.day = 4; }},
        {"day", [](Data& d) { d.day = -1; }},
        {"week", [](Data& d) { d.week = 4; }},
        {"selectedPlayer", [](Data& d) { d.selectedPlayer = 6; }},
        {"currentMission", [](Data& d) { d.currentMission = 29; }},
        {"usedWords", [](Data& d) { d.usedWords.push_back(63); }},
        {"usedWords", [](Data& d) { d.usedWords.push_back(-1); }},
        {"maskDuration", [](Data& d) { d.maskDuration = 7; }},
        {"magnetDuration", [](Data& d) { d.magnetDuration = -1; }},
        {"x2Duration", [](Data& d) { d.x2Duration = 7; }},
        {"totalCoin", [](Data& d) { d.totalCoin = -1; }},
        {"totalGold", [](Data& d) { d.totalGold = std::numeric_limits<std::int32_t>::min(); }},
        {"bubbleHave", [](Data& d) { d.bubbleHave = -3; }},
        {"rocketHave", [](Data& d) { d.rocketHave = -1; }},
        {"openedChests", [](Data& d) { d.openedChests = -1; }},
        {"taskProgress", [](Data& d) { d.taskProgress[2] = -1; }},
        {"bottlePicked", [](Data& d) { d.bottlePicked[1] = -1; }},
        {"dayOfYear", [](Data& d) { d.dayOfYear = 367; }},
        {"missionMultiplier", [](Data& d) { d.missionMultiplier = 31; }},
        {"sunday", [](Data& d) { d.sunday = 373; }},
        {"startSegment", [](Data& d) { d.startSegment = 71; }},
        {"dayYear", [](Data& d) { d.dayYear = 10000; }},
        {"sundayYear", [](Data& d) { d.sundayYear = -1; }},
        {"startSpeed", [](Data& d) { d.startSpeed = std::nanf(""); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new sample, which decodes without error elsewhere, so a refusal
        // comes from the one member changed.
        Data d = Sample();
        c.change(d);
        EXPECT_NE(game::CheckRanges(d).find(c.field), std::string::npos) << c.field;
        auto decoded = DecodeSave(EncodeSave(d));
        ASSERT_FALSE(decoded.Ok()) << c.field;
        EXPECT_NE(decoded.error.find(c.field), std::string::npos) << decoded.error;
    }
    EXPECT_EQ(game::CheckRanges(Sample()), "");
}

// The save file and its backup in a data directory of their own.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDirectory("savefile");
        directory = DataDirectory::Open(dir.string()).value;
        // Only messages at error level are collected. They add up over a whole test, so a test
        // that counts or indexes them in a loop has to clear them itself.
        log.Subscribe([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error)
                errors.push_back(message);
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // A failed assertion in here ends this helper only; the calling test is marked as failed but
    // carries on.
    void Put(const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(Files::Write(PathOf(name), bytes).Ok());
    }
    Bytes Get(const std::string& name) const { return Files::Read(PathOf(name)).value; }
    game::LoadedSave Load() { return LoadSaveFile(directory, now, log); }
    // The file names in the directory, sorted.
    std::vector<std::string> Names() const {
        // The order in which a directory is listed is unspecified, so the names are sorted before
        // they are compared. Comparing the full list also shows that no temporary or stray file is
        // left.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
    DataDirectory directory;
    Log log{nullptr};
    std::vector<std::string> errors;
    // A fixed time makes the names of files kept aside predictable: this one gives the suffix
    // 20261221-090507, each part padded with zeros.
    LocalDateTime now{2026, 12, 21, 9, 5, 7};
};

// A first start is told apart from a loss: there is no data, but `lost` stays false and nothing is
// logged. Loading must not create a file either.
TEST_F(SaveFiles, NoFileIsTheFirstStart) {
    game::LoadedSave loaded = Load();
    EXPECT_FALSE(loaded.data);
    EXPECT_FALSE(loaded.lost);
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(errors.empty());
}

// The first write has nothing to keep, so no backup appears. The second keeps the replaced file
// byte for byte, while loading takes the newer one.
TEST_F(SaveFiles, EachWriteKeepsThePreviousFileAsTheBackup) {
    Data first = Sample(), second = Sample();
    second.totalCoin = 5;
    ASSERT_TRUE(WriteSaveFile(directory, first, log).Ok());
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat"}));
    ASSERT_TRUE(WriteSaveFile(directory, second, log).Ok());
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat", "ML.dat.bak"}));
    EXPECT_EQ(Get("ML.dat.bak"), EncodeSave(first));
    game::LoadedSave loaded = Load();
    ASSERT_TRUE(loaded.data);
    EXPECT_TRUE(*loaded.data == second);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveFiles, ARecordOutOfRangeIsBroughtWithinItAndWrittenNotDropped) {
    ASSERT_TRUE(WriteSaveFile(directory, Sample(), log).Ok());
    // Three members leave their ranges in both directions: day 4 comes back as 3,
    // missionMultiplier 31 as 30 and totalGold -5 as 0. The other members must stay as they were,
    // and one message has to name all three.
    Data bad = Sample();
    bad.day = 4;
    bad.missionMultiplier = 31;
    bad.totalGold = -5;
    ASSERT_TRUE(WriteSaveFile(directory, bad, log).Ok());
    Data expected = Sample();
    expected.day = 3;
    expected.missionMultiplier = 30;
    expected.totalGold = 0;
    auto written = DecodeSave(Get("ML.dat"));
    ASSERT_TRUE(written.Ok()) << written.error;
    EXPECT_TRUE(written.value == expected);
    ASSERT_EQ(errors.size(), 1u);
    for (const char* field : {"day", "missionMultiplier", "totalGold"})
        EXPECT_NE(errors[0].find(field), std::string::npos) << errors[0];
}

TEST_F(SaveFiles, ABadFileGivesWayToTheBackupWhichBecomesTheSaveFileAgain) {
    const Bytes backup = EncodeSave(Sample());
    Bytes bad = EncodeSave(Data{});
    // Byte 20 is the low byte of totalCoin, after 12 bytes of header and 4 each for startSegment
    // and startSpeed. Length and layout stay right, so it is the checksum that gives the damage
    // away.
    bad[20] ^= 0x10;
    Put("ML.dat", bad);
    Put("ML.dat.bak", backup);
    game::LoadedSave loaded = Load();
    ASSERT_TRUE(loaded.data);
    EXPECT_TRUE(*loaded.data == Sample());
    // The damaged file is not a loss for the player while the backup can stand in; `lost` is for
    // the case where neither file can be used.
    EXPECT_FALSE(loaded.lost);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat", "ML.dat.bad-20261221-090507", "ML.dat.bak"}));
    EXPECT_EQ(Get("ML.dat.bad-20261221-090507"), bad);
    EXPECT_EQ(Get("ML.dat"), backup);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("checksum"), std::string::npos) << errors[0];
}

// An empty file alone is treated like no file, but with a backup present it must not pass for a
// first start: the backup is loaded and written back as the save file.
TEST_F(SaveFiles, AnEmptyFileGivesWayToTheBackupToo) {
    Put("ML.dat", {});
    Put("ML.dat.bak", EncodeSave(Sample()));
    game::LoadedSave loaded = Load();
    ASSERT_TRUE(loaded.data);
    EXPECT_TRUE(*loaded.data == Sample());
    EXPECT_EQ(Get("ML.dat"), EncodeSave(Sample()));
}

// With no bytes in it the file counts as no save, not as a bad one: it is neither reported as lost
// nor moved aside.
TEST_F(SaveFiles, AnEmptyFileWithoutBackupHoldsNothingToLose) {
    Put("ML.dat", {});
    game::LoadedSave loaded = Load();
    EXPECT_FALSE(loaded.data);
    EXPECT_FALSE(loaded.lost);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat"}));
}

TEST_F(SaveFiles, BadFilesWithoutAGoodBackupAreKeptAsideUnderNamesNeverReused) {
    const Bytes one = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    // Half of the 179 bytes, 89, keeps a correct header but cuts the payload short. It also
    // differs from the first bad content, which matters because equal contents share one name
    // aside.
    Bytes two = EncodeSave(Sample());
    two.resize(two.size() / 2);
    Put("ML.dat", one);
    game::LoadedSave loaded = Load();
    EXPECT_FALSE(loaded.data);
    EXPECT_TRUE(loaded.lost);
    EXPECT_EQ(errors.size(), 2u) << "the reason, then the loss";

    // The clock has not moved since the first load, so this file would get the name already taken
    // and receives the ending -2. The bad backup is put aside under a name built on its own.
    Put("ML.dat", two);
    Put("ML.dat.bak", one);
    loaded = Load();
    EXPECT_FALSE(loaded.data);
    EXPECT_TRUE(loaded.lost);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat.bad-20261221-090507", "ML.dat.bad-20261221-090507-2",
                                                 "ML.dat.bak.bad-20261221-090507"}));
    EXPECT_EQ(Get("ML.dat.bad-20261221-090507"), one);
    EXPECT_EQ(Get("ML.dat.bad-20261221-090507-2"), two);
    EXPECT_EQ(Get("ML.dat.bak.bad-20261221-090507"), one);
}

// No backup is present, so each load has to report a loss. The directory is not emptied between
// rounds, and the bad files pile up in it under one and the same time.
TEST_F(SaveFiles, ATruncatedFileAtAnyLengthIsNeverApplied) {
    const Bytes full = EncodeSave(Sample());
    // Starts at 1 because an empty file is not a bad one and would not be reported as lost. That
    // leaves 178 cuts of the 179-byte file, each a different content and so each with its own name
    // aside.
    for (std::size_t n = 1; n < full.size(); ++n) {
        Put("ML.dat", Bytes(full.begin(), full.begin() + n));
        game::LoadedSave loaded = Load();
        EXPECT_FALSE(loaded.data) << "cut at " << n;
        EXPECT_TRUE(loaded.lost) << "cut at " << n;
        EXPECT_FALSE(Files::Exists(PathOf("ML.dat")));
    }
    EXPECT_EQ(Names().size(), full.size() - 1) << "every bad file kept aside";
}

TEST_F(SaveFiles, AFlippedByteAnywhereFallsBackToTheBackup) {
    const Bytes full = EncodeSave(Sample());
    // The backup differs from the undamaged save in totalGold, so a match proves that the record
    // came from the backup and not from the damaged file.
    Data older = Sample();
    older.totalGold = 1;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // This removes the directory itself, so the data directory has to be opened again before
        // the next files are put there.
        std::filesystem::remove_all(dir);
        directory = DataDirectory::Open(dir.string()).value;
        Bytes bad = full;
        bad[i] ^= 0xA5;
        Put("ML.dat", bad);
        Put("ML.dat.bak", EncodeSave(older));
        game::LoadedSave loaded = Load();
        ASSERT_TRUE(loaded.data) << "byte " << i;
        EXPECT_TRUE(*loaded.data == older) << "byte " << i;
    }
}

// The file-system steps before the emulated kill; -1: no kill, only counting.
int stepsBeforeKill = -1;
// Set back to 0 before each run of the action. A child process counts in its own copy after the
// fork, so the parent's number is not disturbed.
int stepsTaken = 0;
// Differs from the 0 of a child that finished, so the parent can tell from the exit status whether
// the kill took place.
constexpr int kKilledStatus = 77;

// The check comes before the count, so a limit of k lets steps 0 to k-1 happen and ends the
// process just before step k. `_exit` skips destructors and exit handlers, as a kill would.
// Returning 0 lets the step go ahead.
int KillingHook(const char*, const std::string&) {
    if (stepsBeforeKill >= 0 && stepsTaken == stepsBeforeKill)
        ::_exit(kKilledStatus);
    ++stepsTaken;
    return 0;
}

// Creating, writing and flushing fail as on a full disk; links, renames and removals need no
// room for content, so they still work.
int FullDiskHook(const char* step, const std::string&) {
    // A result other than 0 makes the step fail with that error number. The name is turned into a
    // string so that its text is compared and not its address.
    const std::string s = step;
    return s == "link" || s == "rename" || s == "remove" ? 0 : ENOSPC;
}

} // namespace

// Runs `action` once to count its file-system steps, then, for every step, again on a fresh
// `setup` in a child process that is killed just before that step; `check` then sees the files
// the kill left behind.
class SaveKills : public SaveFiles {
protected:
    void KillAtEveryStep(const std::function<void()>& setup, const std::function<void()>& action,
                         const std::function<void(int step)>& check) {
        // The counting run happens in this process and with no limit. The hook is set only after
        // `setup`, so the writes that prepare the files are neither counted nor interrupted.
        Reset();
        setup();
        stepsBeforeKill = -1;
        stepsTaken = 0;
        Files::SetStepHook(KillingHook);
        action();
        Files::SetStepHook(nullptr);
        const int steps = stepsTaken;
        // With no steps counted the loop would try a single unkilled run and prove nothing.
        ASSERT_GT(steps, 0);
        // The last round, k equal to `steps`, sets the limit past the final step: the child must
        // finish and exit with 0. If the action took more or fewer steps than were counted, an
        // exit status would not match, so its steps must be the same on each run.
        for (int k = 0; k <= steps; ++k) {
            SCOPED_TRACE("killed before step " + std::to_string(k) + " of " + std::to_string(steps));
            Reset();
            setup();
            // The child shares the files on disk but not the memory. What it does to the fixture
            // is gone when it ends, and `check` judges by the files alone, as a new launch would.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child must leave through `_exit` and not return: otherwise it would go on
            // running the test and delete the scratch directory under the parent.
            if (child == 0) {
                stepsBeforeKill = k;
                stepsTaken = 0;
                Files::SetStepHook(KillingHook);
                action();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // False if a signal ended the child, which would mean a crash and not the planned
            // exit.
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), k < steps ? kKilledStatus : 0);
            check(k);
        }
    }
    void Reset() {
        std::filesystem::remove_all(dir);
        directory = DataDirectory::Open(dir.string()).value;
    }
    // What the next launch loads, which must be one of `allowed`; then a save of `next` and a
    // launch after it must find `next`, with a good backup.
    void ExpectNothingLost(const std::vector<Data>& allowed) {
        game::LoadedSave loaded = Load();
        ASSERT_TRUE(loaded.data);
        EXPECT_FALSE(loaded.lost);
        EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), *loaded.data) != allowed.end())
            << "totalCoin " << loaded.data->totalCoin;
        // One more coin makes a record that no earlier file holds, so the second load can only
        // find it if this save was written.
        Data next = *loaded.data;
        next.totalCoin += 1;
        ASSERT_TRUE(WriteSaveFile(directory, next, log).Ok());
        loaded = Load();
        ASSERT_TRUE(loaded.data);
        EXPECT_TRUE(*loaded.data == next);
        // If the kill left a bad save file and this save had kept it as the backup, the next
        // damage would find nothing to fall back on.
        EXPECT_TRUE(DecodeSave(Get("ML.dat.bak")).Ok()) << "the backup is good";
    }

    // Replaces the sample's totalCoin, which is the largest 32-bit number; ExpectNothingLost adds
    // 1 to the loaded count, and that would overflow.
    static Data WithCoins(int coins) {
        Data d = Sample();
        d.totalCoin = coins;
        return d;
    }
};

// Before the kill the save file holds 2 coins and the backup 1. Only 2 or 3 may be loaded
// afterwards: finding 1 would mean that the interrupted save had cost the player the one before
// it.
TEST_F(SaveKills, ASaveKilledAtAnyStepLeavesTheOldOrTheNewState) {
    const Data older = WithCoins(1), old = WithCoins(2), fresh = WithCoins(3);
    KillAtEveryStep(
        [&] {
            ASSERT_TRUE(WriteSaveFile(directory, older, log).Ok());
            ASSERT_TRUE(WriteSaveFile(directory, old, log).Ok());
        },
        [&] { (void)WriteSaveFile(directory, fresh, log); },
        [&](int) {
            ExpectNothingLost({old, fresh});
        });
}

// Here the interrupted action is a load, which itself writes when it restores the save file from
// the backup. A kill in between must leave at least one good copy for the next load.
TEST_F(SaveKills, ARestoringLoadKilledAtAnyStepKeepsTheBackup) {
    const Data good = WithCoins(5);
    // Built from 6 coins where the good record has 5, so that loading the bad file by mistake
    // would show. Byte 30 lies within highScore.
    Bytes bad = EncodeSave(WithCoins(6));
    bad[30] ^= 1;
    struct Case {
        const char* what;
        std::function<void()> breakSave;
    };
    const std::vector<Case> cases = {
        {"a bad save file", [&] { Put("ML.dat", bad); }},
        {"a missing save file", [&] { ASSERT_TRUE(Files::Remove(PathOf("ML.dat")).Ok()); }},
        {"an empty save file", [&] { Put("ML.dat", {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KillAtEveryStep(
            [&] {
                ASSERT_TRUE(WriteSaveFile(directory, good, log).Ok());
                ASSERT_TRUE(WriteSaveFile(directory, good, log).Ok()); // now also the backup
                c.breakSave();
            },
            [&] { (void)Load(); },
            [&](int) {
                ExpectNothingLost({good});
                // In the cases with a missing or an empty save file nothing may be put aside, and
                // in none of them may the good backup end up under such a name.
                for (const std::string& name : Names())
                    if (name.find(".bad-") != std::string::npos) {
                        EXPECT_EQ(Get(name), bad) << "only the bad file is kept aside";
                    }
            });
    }
}

// The launcher relies on SaveExists to choose its way, so the backup alone has to count as a save.
// Restoring it leaves the backup in place next to the new save file.
TEST_F(SaveFiles, AMissingSaveFileNextToAGoodBackupIsRestored) {
    Put("ML.dat.bak", EncodeSave(Sample()));
    EXPECT_TRUE(game::SaveExists(directory)) << "the launcher goes to \"Loading\"";
    game::LoadedSave loaded = Load();
    ASSERT_TRUE(loaded.data);
    EXPECT_TRUE(*loaded.data == Sample());
    EXPECT_FALSE(loaded.lost);
    EXPECT_EQ(Get("ML.dat"), EncodeSave(Sample()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat", "ML.dat.bak"}));
}

// A restore that fails (a full disk) loads the backup all the same, and the saves that follow
// never put anything but what was played on top of it in the backup's place.
TEST_F(SaveFiles, ARestoreOnAFullDiskNeverCostsTheBackup) {
    Bytes bad = EncodeSave(Sample());
    bad[40] ^= 1;
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing save file" : "bad save file");
        std::filesystem::remove_all(dir);
        directory = DataDirectory::Open(dir.string()).value;
        const Data good = Sample();
        Put("ML.dat.bak", EncodeSave(good));
        if (!missing)
            Put("ML.dat", bad);
        // The hook covers the load only. Links and renames still succeed under it, so the bad file
        // can get a name aside, but the restored file cannot be written.
        Files::SetStepHook(FullDiskHook);
        game::LoadedSave loaded = Load();
        Files::SetStepHook(nullptr);
        ASSERT_TRUE(loaded.data);
        EXPECT_TRUE(*loaded.data == good);
        EXPECT_FALSE(loaded.lost);
        EXPECT_EQ(Get("ML.dat.bak"), EncodeSave(good));

        // totalGold goes from 1234 to 1244 and then 1254, so the three records can be told apart
        // in the two files.
        Data played = good;
        played.totalGold += 10;
        Data later = played;
        later.totalGold += 10;
        // The first save after the failed restore finds a missing or bad save file and must leave
        // the backup alone. From the second save on there is a good file to keep, and the backup
        // moves on to it.
        ASSERT_TRUE(WriteSaveFile(directory, played, log).Ok());
        EXPECT_EQ(Get("ML.dat.bak"), EncodeSave(good)) << "the file replaced was not good";
        ASSERT_TRUE(WriteSaveFile(directory, later, log).Ok());
        EXPECT_EQ(Get("ML.dat.bak"), EncodeSave(played));
        EXPECT_EQ(Get("ML.dat"), EncodeSave(later));
        for (const std::string& name : Names())
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

TEST_F(SaveFiles, AFailedSaveLeavesBothFilesAndNoTemporaryBehind) {
    Data first = Sample(), second = Sample(), third = Sample();
    second.totalGold = 7;
    third.totalGold = 8;
    ASSERT_TRUE(WriteSaveFile(directory, first, log).Ok());
    Files::SetStepHook(FullDiskHook);
    EXPECT_FALSE(WriteSaveFile(directory, second, log).Ok());
    Files::SetStepHook(nullptr);
    // The backup shows which file this save replaced: it is the first record, so the failed save
    // had left the save file untouched.
    ASSERT_TRUE(WriteSaveFile(directory, third, log).Ok());
    EXPECT_EQ(Names(), (std::vector<std::string>{"ML.dat", "ML.dat.bak"}));
    EXPECT_EQ(Get("ML.dat"), EncodeSave(third));
    EXPECT_EQ(Get("ML.dat.bak"), EncodeSave(first));
}

namespace {

// A save file far larger than any save: refused by its size alone, never read into memory, and
// kept aside as any bad file; the backup serves when there is one.
TEST_F(SaveFiles, AFileLargerThanAnySaveIsRefusedUnreadAndKeptAside) {
    for (bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a good backup" : "alone");
        std::filesystem::remove_all(dir);
        directory = DataDirectory::Open(dir.string()).value;
        // The fixture's messages last through both rounds, and the check below looks at the first
        // one.
        errors.clear();
        if (withBackup)
            Put("ML.dat.bak", EncodeSave(Sample()));
        Put("ML.dat", EncodeSave(Sample()));
        // The file still begins with a complete, valid save, so its start gives no reason to
        // refuse it. 1 << 30 is the 1073741824 expected in the message, against a limit of 4096.
        std::filesystem::resize_file(dir / "ML.dat", std::uint64_t{1} << 30); // sparse: no room taken
        game::LoadedSave loaded = Load();
        EXPECT_EQ(loaded.data.has_value(), withBackup);
        EXPECT_EQ(loaded.lost, !withBackup);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("1073741824 bytes, more than 4096"), std::string::npos) << errors[0];
        EXPECT_EQ(std::filesystem::file_size(dir / "ML.dat.bad-20261221-090507"), std::uint64_t{1} << 30);
        if (withBackup) {
            EXPECT_EQ(Get("ML.dat"), EncodeSave(Sample())) << "restored from the backup";
        }
    }
}

// Something in the backup's place that cannot be replaced: the save file is written all the same,
// the problem is told, and a later save keeps a backup again once it can.
TEST_F(SaveFiles, ABackupThatCannotBeKeptNeverStopsTheSave) {
    // Directories block the backup at two different points: one holds the backup's final name, the
    // other the name of its temporary file. The problem reported must mention the one in the way.
    for (const char* obstacle : {"ML.dat.bak", "ML.dat.bak.tmp"}) {
        SCOPED_TRACE(obstacle);
        std::filesystem::remove_all(dir);
        directory = DataDirectory::Open(dir.string()).value;
        std::filesystem::create_directories(dir / obstacle);
        Data first = Sample(), second = Sample(), third = Sample();
        second.totalGold = 2;
        third.totalGold = 3;
        std::string problem;
        ASSERT_TRUE(WriteSaveFile(directory, first, log, &problem).Ok());
        EXPECT_EQ(problem, "") << "no backup is due before a first good file";
        ASSERT_TRUE(WriteSaveFile(directory, second, log, &problem).Ok());
        EXPECT_NE(problem.find(obstacle), std::string::npos) << problem;
        EXPECT_EQ(Get("ML.dat"), EncodeSave(second));
        game::LoadedSave loaded = Load();
        ASSERT_TRUE(loaded.data);
        EXPECT_TRUE(*loaded.data == second);

        // Works because the directory is still empty; removing one with content this way would
        // throw.
        std::filesystem::remove(dir / obstacle);
        ASSERT_TRUE(WriteSaveFile(directory, third, log, &problem).Ok());
        EXPECT_EQ(problem, "");
        EXPECT_EQ(Get("ML.dat"), EncodeSave(third));
        // The backup is the second record, the file just replaced, although the save that wrote it
        // could keep no backup itself.
        EXPECT_EQ(Get("ML.dat.bak"), EncodeSave(second)) << "the backup is kept again";
    }
}

// A bad save file that cannot be replaced (a full disk) is met again at every launch: its content
// gets one name aside, however often; another bad content gets its own.
TEST_F(SaveFiles, EachBadContentIsKeptAsideOnce) {
    // `worse` is copied while `bad` is still undamaged, so the two differ from the good file in
    // one byte each, and from one another.
    Bytes bad = EncodeSave(Sample()), worse = bad;
    bad[40] ^= 1;
    worse[41] ^= 1;
    Put("ML.dat.bak", EncodeSave(Sample()));
    Put("ML.dat", bad);
    auto asides = [&] {
        int n = 0;
        for (const std::string& name : Names())
            n += name.rfind("ML.dat.bad-", 0) == 0;
        return n;
    };
    for (int launch = 0; launch < 3; ++launch) {
        Files::SetStepHook(FullDiskHook);
        game::LoadedSave loaded = Load();
        Files::SetStepHook(nullptr);
        ASSERT_TRUE(loaded.data);
        // The clock moves on by a minute, so each launch would build a new name. A count that
        // stays at 1 thus shows that the content was recognised, not that a name was already
        // taken.
        now = now.AddSeconds(60);
    }
    EXPECT_EQ(Get("ML.dat"), bad) << "the disk stayed full";
    EXPECT_EQ(asides(), 1);
    // A copy aside (where no second name can be made) is found by its content.
    const std::string kept = Names()[1];
    // Guards the index above: in sorted order the file aside comes between ML.dat and ML.dat.bak.
    ASSERT_EQ(kept.rfind("ML.dat.bad-", 0), 0u) << kept;
    std::filesystem::remove(dir / kept);
    // The name now belongs to a separate file with equal bytes, so being the same file on disk as
    // ML.dat cannot be what marks the content as already kept.
    Put(kept, bad);
    Files::SetStepHook(FullDiskHook);
    (void)Load();
    Files::SetStepHook(nullptr);
    EXPECT_EQ(asides(), 1);

    Put("ML.dat", worse);
    Files::SetStepHook(FullDiskHook);
    (void)Load();
    Files::SetStepHook(nullptr);
    EXPECT_EQ(asides(), 2) << "another content, another name";
}

} // namespace
