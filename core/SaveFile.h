#pragma once
// The save file: the byte encoding of Data and the file with its backup in the data directory.
//
// Encoding (all numbers little-endian):
//   "MLSV"            4 bytes, marks a save file
//   version           u32, kSaveVersion
//   payload size      u32, bytes of the payload
//   payload           the 35 members in order: integers as 4-byte two's complement, startSpeed
//                     as the 4 bytes of its 32-bit float, flags as one byte 0 or 1, the arrays
//                     element by element, usedWords as a u32 count then its items
//   checksum          u32, Crc32 of every byte before it
// A file is applied whole or not at all: it is decoded into a fresh record, which must pass
// CheckRanges.

#include "core/SaveData.h"
#include "platform/system/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class DataDirectory;
class Log;
struct LocalDateTime;
} // namespace platform

namespace game {

// The save file's name in the data directory; the launcher checks that it exists.
inline constexpr const char* kSaveFileName = "ML.dat";
// The previous save, kept each time the file is replaced.
inline constexpr const char* kSaveBackupName = "ML.dat.bak";
// The bar shown once when a save existed but none of it could be read.
inline constexpr const char* kSaveProblemBar = "Save Problem";
// The encoding written by this build; other versions are refused.
inline constexpr std::uint32_t kSaveVersion = 1;

// The common CRC-32 of `bytes` (reflected polynomial 0xEDB88320, initial and final value 0xFFFFFFFF).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// The file content for `data`.
std::vector<std::uint8_t> EncodeSave(const Data& data);

// The record in `bytes`; fails with the reason when they are truncated, fail the checksum, are
// of another version, are malformed or hold values out of range.
platform::Result<Data> DecodeSave(std::span<const std::uint8_t> bytes);

// What reading the save file found.
struct LoadedSave {
    std::optional<Data> data; // the record to apply; empty: keep the construction values
    bool lost = false;        // a save existed but neither it nor its backup could be read
};

// Reads the save file of `directory`. A missing file is the first start. A file that cannot be
// used gives way to the backup, which is then also written back as the save file; a bad file is
// moved aside as NAME.bad-YYYYMMDD-HHMMSS (from `now`, with "-2", "-3".. when taken) and never
// overwritten. An empty file holds no progress and is left in place. Problems go to `log`.
LoadedSave LoadSaveFile(const platform::DataDirectory& directory, const platform::LocalDateTime& now,
                        platform::Log& log);

// Replaces the save file of `directory` with `data`, keeping the previous file as the backup;
// the file is always either the old or the new content.
platform::Status WriteSaveFile(const platform::DataDirectory& directory, const Data& data);

} // namespace game
