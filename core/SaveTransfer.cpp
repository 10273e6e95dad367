/*
 * Packs the save's bytes into text five bits at a time and unpacks such text back into a record.
 * EncodeTransfer writes the prefix and then the digits. DecodeTransfer runs the other way in
 * stages: length, compacting, name, version, digits, and only then DecodeSave, so a failure is
 * reported by the first stage that notices it. Both directions keep pending bits in the low end of
 * an accumulator, with a count of how many are still unused.
 */
#include "core/SaveTransfer.h"

#include "core/SaveFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace game {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::string_view kName = "MARLUNE"; // the prefix without its version and dash

constexpr const char* kNotACode = "This is not a Marlune progress code.";
constexpr const char* kIncomplete =
    "The code is incomplete: part of it was lost in copying. Copy the whole code again.";
constexpr const char* kOtherVersion =
    "This code comes from another version of Marlune. Update the game on both devices, then "
    "export the code again.";

// The value of one code character (case-blind, O read as 0, I and L as 1), or -1.
int Digit(char c) {
    // Upper-casing comes first so that o, i and l reach the substitutions below as well.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    else if (c == 'I' || c == 'L')
        c = '1';
    // U is in neither the alphabet nor the substitutions, so it gives -1 like punctuation does.
    std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// `text` without the spaces, line breaks and invisible separators that copying adds (the
// no-break space, the zero-width space and the byte-order mark of a file).
std::string Compact(std::string_view text) {
    constexpr std::array<std::string_view, 3> kInvisible{"\xC2\xA0", "\xE2\x80\x8B", "\xEF\xBB\xBF"};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // Near the end substr returns fewer bytes than asked, so a mark cut off there does not
        // match and its bytes are kept.
        auto skip = std::find_if(kInvisible.begin(), kInvisible.end(),
                                 [&](std::string_view mark) { return text.substr(i, mark.size()) == mark; });
        if (skip != kInvisible.end()) {
            i += skip->size();
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

bool StartsWithName(std::string_view text) {
    if (text.size() < kName.size())
        return false;
    // Clearing bit 0x20 turns a lower-case ASCII letter into its capital: 'm' is 0x6D and becomes
    // 0x4D.
    for (std::size_t i = 0; i < kName.size(); ++i)
        if ((text[i] & ~0x20) != kName[i])
            return false;
    return true;
}

// The player's words for a save the loader refused.
std::string Explain(SaveFault fault) {
    switch (fault) {
    case SaveFault::Truncated:
        return kIncomplete;
    case SaveFault::Version:
        return kOtherVersion;
    case SaveFault::Checksum:
        return "The code was changed or mistyped: it does not match its own check. Copy it again, "
               "exactly as it was made.";
    case SaveFault::OutOfRange:
        return "The code holds values the game never makes, so it was refused. Export a new code "
               "on the other device.";
    case SaveFault::NotASave:
        return kNotACode;
    case SaveFault::Malformed:
    case SaveFault::None:
        break;
    }
    return "The code is damaged and cannot be read. Copy it again, exactly as it was made.";
}

} // namespace

std::string EncodeTransfer(const Data& data) {
    const std::vector<std::uint8_t> bytes = EncodeSave(data);
    std::string text(kTransferPrefix);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::uint8_t b : bytes) {
        // At most four bits wait from the previous byte, so no more than twelve are in use and the
        // mask drops only bits already written.
        bits = (bits << 8 | b) & 0xFFFFu;
        count += 8;
        while (count >= 5) {
            count -= 5;
            text.push_back(kAlphabet[(bits >> count) & 31u]);
        }
    }
    // Pads the leftover bits with zeros on the right: the single byte 0xFF gives 31 and then 111
    // padded to 11100, which is 28, so ZW.
    if (count > 0)
        text.push_back(kAlphabet[(bits << (5 - count)) & 31u]);
    return text;
}

platform::Result<Data> DecodeTransfer(std::string_view text) {
    using R = platform::Result<Data>;
    if (text.size() > kMaxTransferText)
        return R::Fail("This text is far too long to be a progress code.");
    const std::string code = Compact(text);
    if (code.empty())
        return R::Fail("There is no code here. Export the code on your other device, then copy all of it.");
    if (!StartsWithName(code))
        return R::Fail(kNotACode);
    // The version: digits, then the dash.
    std::size_t at = kName.size();
    while (at < code.size() && code[at] >= '0' && code[at] <= '9')
        ++at;
    // A name with no digit or no dash after it is not a code at all, while MARLUNE2- passes here
    // and fails the next test as another version.
    if (at == kName.size() || at >= code.size() || code[at] != '-')
        return R::Fail(kNotACode);
    if (std::string_view(code).substr(kName.size(), at + 1 - kName.size()) !=
        kTransferPrefix.substr(kName.size()))
        return R::Fail(kOtherVersion);

    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = at + 1; i < code.size(); ++i) {
        const int digit = Digit(code[i]);
        if (digit < 0) {
            // Only printable ASCII is quoted in the message, since a lone byte of a multi-byte
            // character would not be valid text.
            const unsigned char c = static_cast<unsigned char>(code[i]);
            std::string shown = c > 32 && c < 127 ? std::string(" (\"") + code[i] + "\")" : "";
            return R::Fail("The code holds a sign that no code has" + shown +
                           ". Copy it again, exactly as it was made.");
        }
        bits = (bits << 5 | static_cast<std::uint32_t>(digit)) & 0xFFFFu;
        count += 5;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    // What is left must be the zero bits that pad the last character: fewer than five.
    if (count >= 5)
        return R::Fail(kIncomplete);
    SaveFault fault = SaveFault::None;
    // DecodeSave names the fault before the padding is looked at, because a code cut short can
    // also leave non-zero bits and would otherwise be reported as mistyped.
    auto data = DecodeSave(bytes, &fault);
    if (!data.Ok())
        return R::Fail(Explain(fault));
    // These low bits lie outside the last byte, so DecodeSave never saw them: the digits ZX yield
    // the same 0xFF as ZW but leave 01 and are refused.
    if ((bits & ((1u << count) - 1)) != 0) // a last character that no code ends with
        return R::Fail(Explain(SaveFault::Checksum));
    return data;
}

std::string DescribeProgress(const Data& data) {
    const auto boats = std::count(data.purchasedPlayer.begin(), data.purchasedPlayer.end(), true);
    return "Coins: " + std::to_string(data.totalCoin) + "\nGold: " + std::to_string(data.totalGold) +
           "\nBest score: " + std::to_string(data.highScore) + "\nBoats: " + std::to_string(boats) + " of " +
           std::to_string(data.purchasedPlayer.size()) + "\nMission: " + std::to_string(data.missionNumber);
}

} // namespace game
