#pragma once
// The save file: the byte encoding of Data and the file with its backup in the data directory.
//
// Encoding (all numbers little-endian):
//   "MLSV"            4 bytes, marks a save file
//   version           u32, kSaveVersion
//   payload size      u32, bytes of the payload
//   payload           the 37 members in order: integers as 4-byte two's complement, startSpeed
//                     as the 4 bytes of its 32-bit float, flags as one byte 0 or 1, the arrays
//                     element by element, usedWords as a u32 count then its items
// Version 1 (earlier builds) has the first 35 members only, without the two years; it is still
// read, its years 0 ("not known").
//   checksum          u32, Crc32 of every byte before it
// A file is applied whole or not at all: it is decoded into a fresh record, which must pass
// CheckRanges.
//
// The invariant: at every instant, a kill included, ML.dat or ML.dat.bak holds the last progress
// that was loaded or saved, whole. It holds because
//   - files only change by rename or link: content is written to NAME.tmp, flushed, then renamed
//     over NAME, so each name is always either its old or its new content;
//   - the backup is only ever replaced by a good ML.dat (a second link to it), so it is the
//     state that was loaded or the last one saved before it;
//   - a missing, empty or bad ML.dat sends the loader (and the launcher) to the backup, and the
//     backup is restored as ML.dat by AtomicReplace, after a bad ML.dat is given a second name
//     aside; the backup is never moved while it is the only good file;
//   - a save while ML.dat is missing or bad writes ML.dat alone and leaves the backup as it is;
//   - a backup that cannot be kept leaves the old one as it was, and ML.dat is still replaced
//     atomically.
// Unusable files are kept aside as NAME.bad-YYYYMMDD-HHMMSS, never overwritten, and each content
// once: a bad file whose content is kept aside already gets no further name. A file larger than
// kMaxSaveBytes is refused without being read, and kept aside as any bad file.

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
// The bar shown once per application run when progress could not be saved.
inline constexpr const char* kSaveFailedBar = "Save Failed";
// No save is larger (a full list of words is about 450 bytes): a larger file is refused unread.
inline constexpr std::uint64_t kMaxSaveBytes = 4096;
// The encoding written by this build; it reads this and every earlier one, and refuses others.
inline constexpr std::uint32_t kSaveVersion = 2;

// The common CRC-32 of `bytes` (reflected polynomial 0xEDB88320, initial and final value 0xFFFFFFFF).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// The file content for `data`.
std::vector<std::uint8_t> EncodeSave(const Data& data);

// Why DecodeSave refused its bytes, for callers that word it for the player.
enum class SaveFault { None, Truncated, NotASave, Version, Checksum, Malformed, OutOfRange };

// The record in `bytes`; fails with the reason when they are truncated, fail the checksum, are
// of an unknown version, are malformed or hold values out of range. `fault`, when given, is set to
// the kind of the refusal (None on success).
platform::Result<Data> DecodeSave(std::span<const std::uint8_t> bytes, SaveFault* fault = nullptr);

// What reading the save file found.
struct LoadedSave {
    std::optional<Data> data; // the record to apply; empty: keep the construction values
    bool lost = false;        // a save existed but neither it nor its backup could be read
};

// Reads the save file of `directory`. Both files missing is the first start. A save file that is
// missing, empty or cannot be used gives way to the backup, which is then also written back as
// the save file; a bad file is kept aside as NAME.bad-YYYYMMDD-HHMMSS (from `now`, with "-2",
// "-3".. when taken) and never overwritten, unless its content is kept aside already. Problems
// go to `log`.
LoadedSave LoadSaveFile(const platform::DataDirectory& directory, const platform::LocalDateTime& now,
                        platform::Log& log);

// True when `directory` holds a save file or its backup: the player has played before.
bool SaveExists(const platform::DataDirectory& directory);

// Replaces the save file of `directory` with `data`, keeping the previous file as the backup when
// it was good; the file is always either the old or the new content. Members outside their
// ranges are brought within them (and logged) rather than refused, so progress is never dropped.
// A backup that cannot be kept does not stop the save: the reason goes to `backupProblem` (empty
// when the backup was kept or not due), or to the log when it is null.
platform::Status WriteSaveFile(const platform::DataDirectory& directory, Data data, platform::Log& log,
                               std::string* backupProblem = nullptr);

} // namespace game
