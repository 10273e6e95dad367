/*
 * Checks the text code that carries a player's saved progress: what it is made of, which damage it
 * survives and how a refused text is explained. Codes come from EncodeTransfer or from Code(), a
 * second encoder written here, so a mistake shared by the real encoder and decoder still shows. To
 * reach a check that lies behind the checksum, a test changes bytes, runs them through Resealed()
 * and then through Code(). Results are judged by Ok() first, then by the value or a fragment of
 * the error. The prefix "MARLUNE1-" is nine characters long, hence the 9 in the loops and substr
 * calls.
 */
#include "core/SaveTransfer.h"
#include "core/SaveFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using game::Data;
using game::DecodeTransfer;
using game::EncodeTransfer;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A character's position is its five-bit value, so 'A' is 10 and 'Z' is 31. I, L, O and U are
// absent.
const std::string kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

Data Sample() {
    Data d;
    d.totalCoin = 123456;
    d.totalGold = 789;
    d.highScore = 4321;
    d.missionNumber = 17;
    d.currentMission = 16;
    d.missionMultiplier = 17;
    d.firstLaunch = true;
    // Three of six are true, which gives "Boats: 3 of 6" in the description test; index 5,
    // selected below, is one of the three.
    d.purchasedPlayer = {true, false, false, true, false, true};
    d.selectedPlayer = 5;
    // 62 must be accepted here, while the refusal test adds 63 and expects an error, so the two
    // pin the upper limit.
    d.usedWords = {0, 8, 62};
    return d;
}

// Base32 of `bytes` written out bit by bit, apart from the code under test: the text of a code
// whose bytes are whatever a case needs.
std::string Code(const Bytes& bytes) {
    std::string bits;
    for (std::uint8_t b : bytes)
        for (int i = 7; i >= 0; --i)
            bits.push_back((b >> i & 1) ? '1' : '0');
    // Zero bits fill the last group of five. The single byte 0xFF becomes 11111 111(00), which is
    // written "ZW".
    while (bits.size() % 5)
        bits.push_back('0');
    std::string text = "MARLUNE1-";
    for (std::size_t i = 0; i < bits.size(); i += 5)
        text.push_back(kAlphabet[std::stoi(bits.substr(i, 5), nullptr, 2)]);
    return text;
}

// The file with its checksum recomputed, so that only the change under test is wrong.
Bytes Resealed(Bytes bytes) {
    // The last four bytes hold the checksum of all bytes before them, lowest byte first. The input
    // must have at least four bytes, or this subtraction wraps around.
    std::size_t body = bytes.size() - 4;
    std::uint32_t crc = game::Crc32(std::span<const std::uint8_t>(bytes).first(body));
    for (int i = 0; i < 4; ++i)
        bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

TEST(SaveTransfer, ACodeIsThePrefixAndTheSaveFileInBase32AndReadsBackWhole) {
    for (const Data& d : {Sample(), Data{}}) {
        const std::string code = EncodeTransfer(d);
        // Comparing with the separate encoder fixes the format itself; a round trip alone would
        // also pass if both directions changed together.
        EXPECT_EQ(code, Code(game::EncodeSave(d)));
        auto back = DecodeTransfer(code);
        ASSERT_TRUE(back.Ok()) << back.error;
        EXPECT_TRUE(back.value == d);
    }
}

// What copying on phones and in messages does to a code, and what a player retyping it does.
TEST(SaveTransfer, CopyingDamageThatLosesNothingIsRead) {
    const std::string code = EncodeTransfer(Sample());
    std::string wrapped;
    // The first break comes before index 39 and the next before 79, so breaks fall inside the
    // code's text.
    for (std::size_t i = 0; i < code.size(); ++i)
        wrapped += (i % 40 == 39 ? "\r\n" : "") + std::string(1, code[i]);
    std::string lower;
    for (char c : code)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::string misread = code;
    // Starts behind the prefix, so the version digit 1 stays as it is. Odd positions get 'I' and
    // even ones 'l', which puts both misreadings of 1 to the test.
    for (std::size_t i = 9; i < misread.size(); ++i)
        if (misread[i] == '0')
            misread[i] = 'O';
        else if (misread[i] == '1')
            misread[i] = i % 2 ? 'I' : 'l';
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"spaces around", "  \t" + code + " \n"},
        {"wrapped lines", wrapped},
        {"small letters", lower},
        {"O for 0, I and l for 1", misread},
        {"a file's byte-order mark", "\xEF\xBB\xBF" + code + "\n"},
        {"no-break and zero-width spaces",
         "\xC2\xA0" + code.substr(0, 20) + "\xE2\x80\x8B" + code.substr(20)},
    };
    for (const auto& [what, text] : cases) {
        auto back = DecodeTransfer(text);
        ASSERT_TRUE(back.Ok()) << what << ": " << back.error;
        EXPECT_TRUE(back.value == Sample()) << what;
    }
}

TEST(SaveTransfer, EveryTruncationIsRefusedAsIncomplete) {
    const std::string code = EncodeTransfer(Sample());
    // Begins with the bare prefix and ends one character short of the whole code.
    for (std::size_t n = 9; n < code.size(); ++n) {
        auto back = DecodeTransfer(code.substr(0, n));
        ASSERT_FALSE(back.Ok()) << n;
        EXPECT_NE(back.error.find("incomplete"), std::string::npos) << n << ": " << back.error;
    }
}

TEST(SaveTransfer, EverySingleCharacterChangedIsRefused) {
    const std::string code = EncodeTransfer(Sample());
    // Steps 1 and 31 move to the next and the previous character, wrapping from 'Z' to '0'; step
    // 16 flips just the top bit of the five. No step is a multiple of 32, so the character really
    // changes. The last character is included, so altered fill bits must be refused too.
    for (std::size_t i = 9; i < code.size(); ++i)
        for (int step : {1, 16, 31}) {
            std::string altered = code;
            altered[i] = kAlphabet[(kAlphabet.find(code[i]) + step) % 32];
            EXPECT_FALSE(DecodeTransfer(altered).Ok()) << "character " << i << " moved by " << step;
        }
}

TEST(SaveTransfer, RefusalsSayWhatIsWrongInThePlayersWords) {
    const Bytes good = game::EncodeSave(Sample());
    // Goes through EncodeSave, so layout and checksum are right and just the check of the values
    // can refuse the code.
    auto hostile = [](std::function<void(Data&)> change) {
        Data d = Sample();
        change(d);
        return Code(game::EncodeSave(d)); // a checksum that matches the values
    };
    auto resealed = [&](std::function<void(Bytes&)> change) {
        // Works on a copy, so `good` stays intact for the cases that follow.
        Bytes b = good;
        change(b);
        return Code(Resealed(b));
    };
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const std::string code = EncodeTransfer(Sample());
    // Position 30 lies well behind the prefix, so those cases damage the encoded bytes. The flag
    // case writes to byte 12 + 22 * 4 = 100 and reseals, leaving the 2 itself as the error. NaN
    // needs its own case because comparisons such as x < low and x > high are both false for it.
    const std::vector<Case> cases = {
        {"nothing", "", "no code here"},
        {"only spaces", " \n ", "no code here"},
        {"another text", "hello there", "not a Marlune progress code"},
        {"no version", "MARLUNE-" + code.substr(9), "not a Marlune progress code"},
        {"a later version of the text", "MARLUNE2-" + code.substr(9), "another version"},
        {"version 10", "MARLUNE10-" + code.substr(9), "another version"},
        {"the save of a later version", resealed([](Bytes& b) { b[4] = game::kSaveVersion + 1; }),
         "another version"},
        {"another file's bytes", resealed([](Bytes& b) { b[0] = 'X'; }), "not a Marlune progress code"},
        {"a sign of no code", code.substr(0, 30) + "#" + code.substr(31), "(\"#\")"},
        {"a letter U", code.substr(0, 30) + "U" + code.substr(31), "(\"U\")"},
        {"a character outside ASCII", code.substr(0, 30) + "\xC3\xA9" + code.substr(31),
         "a sign that no code has."},
        {"far too long", code + std::string(game::kMaxTransferText, '0'), "far too long"},
        {"characters added at the end", code + "00000000", "damaged"},
        {"bytes after the end", Code(Resealed([&] {
             Bytes b = good;
             // Five zero bytes go in ahead of the checksum, which is then recomputed, so the extra
             // length is what must give the save away.
             b.insert(b.end() - 4, {0, 0, 0, 0, 0});
             return b;
         }())),
         "damaged"},
        {"a flag of 2", resealed([](Bytes& b) { b[12 + 22 * 4] = 2; }), "damaged"},
        {"a bit changed under the checksum", Code([&] {
             Bytes b = good;
             // Not resealed, unlike its neighbours: the stored checksum still belongs to the old
             // byte.
             b[20] ^= 1;
             return b;
         }()),
         "does not match its own check"},
        {"day 7", hostile([](Data& d) { d.day = 7; }), "values the game never makes"},
        {"a seventh boat selected", hostile([](Data& d) { d.selectedPlayer = 6; }),
         "values the game never makes"},
        {"negative coins", hostile([](Data& d) { d.totalCoin = -5; }), "values the game never makes"},
        {"a word that does not exist", hostile([](Data& d) { d.usedWords.push_back(63); }),
         "values the game never makes"},
        {"a speed that is no number",
         hostile([](Data& d) { d.startSpeed = std::numeric_limits<float>::quiet_NaN(); }),
         "values the game never makes"},
    };
    for (const Case& c : cases) {
        auto back = DecodeTransfer(c.text);
        // Stops at the first accepted text, since its error would have nothing to compare.
        ASSERT_FALSE(back.Ok()) << c.what;
        EXPECT_NE(back.error.find(c.says), std::string::npos) << c.what << ": " << back.error;
    }
}

TEST(SaveTransfer, TheDescriptionNamesCoinsGoldBestScoreBoatsAndMission) {
    // currentMission is 16 in the sample, so the 17 shown cannot have come from it.
    EXPECT_EQ(game::DescribeProgress(Sample()),
              "Coins: 123456\nGold: 789\nBest score: 4321\nBoats: 3 of 6\nMission: 17");
}

} // namespace
