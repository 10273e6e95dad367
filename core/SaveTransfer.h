#pragma once
// The progress as a text the player carries to another device: "MARLUNE1-" and then the save
// file's bytes (checksum included) in base32, in the alphabet 0-9 A-Z without I, L, O and U.
//
// Base32 rather than base64: the code has one case and no punctuation, so a phone's keyboard
// capitalising a letter, a messaging app turning it into a link or a word break, or a player
// reading it aloud cannot spoil it; reading is case-blind and takes O for 0 and I or L for 1.
// Spaces, line breaks and invisible separators that copying adds are skipped. The bytes are
// checked exactly as the save file is when it loads (DecodeSave), so a code holds nothing the
// game would refuse to load.

#include "core/SaveData.h"
#include "platform/system/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The text every code starts with; the digit is the version of the text's form.
inline constexpr std::string_view kTransferPrefix = "MARLUNE1-";
// A text longer than this is no code (a save of any real progress is well under 1 KB).
inline constexpr std::size_t kMaxTransferText = 16384;
// The name a code's file gets where the platform saves one.
inline constexpr const char* kTransferFileName = "marlune-progress.txt";

// The code of `data`.
std::string EncodeTransfer(const Data& data);

// The record in `text`, checked whole; fails with a reason a player understands (what is wrong
// with the code and what to do), never a partial record.
platform::Result<Data> DecodeTransfer(std::string_view text);

// What a record holds, one line each, for the player to recognise: coins, gold, best score,
// boats owned and the mission.
std::string DescribeProgress(const Data& data);

} // namespace game
