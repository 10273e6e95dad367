#include "core/SaveFile.h"

#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>

namespace game {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'M', 'L', 'S', 'V'};
constexpr std::size_t kHeaderSize = 12; // magic, version, payload size
constexpr std::size_t kChecksumSize = 4;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t ReadU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// One member through the writer or the reader: integers, the speed and flags as such, arrays
// element by element, the list with its count.
template <class Io, class M> void VisitMember(Io& io, M& member) {
    using Plain = std::remove_const_t<M>;
    if constexpr (std::is_same_v<Plain, saved::Int>)
        io.Int(member);
    else if constexpr (std::is_same_v<Plain, saved::Speed>)
        io.Float(member);
    else if constexpr (std::is_same_v<Plain, saved::Flag>)
        io.Flag(member);
    else if constexpr (std::is_same_v<Plain, saved::IntList>)
        io.List(member);
    else
        for (auto& item : member)
            VisitMember(io, item);
}

// Visits the members that a file of `version` holds, in the file's order; the writer and the
// reader share it, so the two can never disagree.
template <class Io, class D> void VisitMembers(Io& io, D& data, std::uint32_t version) {
#define MARLUNE_VISIT_SAVED(type, name, range) VisitMember(io, data.name);
    MARLUNE_FIRST_SAVED_MEMBERS(MARLUNE_VISIT_SAVED)
    if (version >= 2) {
        MARLUNE_YEAR_MEMBERS(MARLUNE_VISIT_SAVED)
    }
#undef MARLUNE_VISIT_SAVED
}

class Writer {
public:
    void U32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void Int(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Float(float v) {
        std::uint32_t bits; // the float's bytes as they are (memcpy: bit_cast is not everywhere)
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Flag(bool v) { bytes.push_back(v ? 1 : 0); }
    void List(const std::vector<std::int32_t>& items) {
        U32(static_cast<std::uint32_t>(items.size()));
        for (std::int32_t v : items)
            Int(v);
    }

    std::vector<std::uint8_t> bytes;
};

// Reads the payload; the first problem stops it and is kept in `error`.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> payload) : payload(payload) {}

    void Int(std::int32_t& v) { v = static_cast<std::int32_t>(U32()); }
    void Float(float& v) {
        const std::uint32_t bits = U32();
        std::memcpy(&v, &bits, sizeof v);
    }
    void Flag(bool& v) {
        if (!Need(1))
            return;
        std::uint8_t b = payload[at];
        if (b > 1)
            Fail("flag byte " + std::to_string(b) + " at payload offset " + std::to_string(at));
        v = b == 1;
        ++at;
    }
    void List(std::vector<std::int32_t>& items) {
        std::uint32_t count = U32();
        if (!error.empty())
            return;
        if (count > (payload.size() - at) / 4) {
            Fail("a list of " + std::to_string(count) + " items does not fit the payload");
            return;
        }
        items.resize(count);
        for (std::int32_t& v : items)
            Int(v);
    }

    std::size_t Left() const { return payload.size() - at; }

    std::string error;

private:
    std::uint32_t U32() {
        if (!Need(4))
            return 0;
        std::uint32_t v = ReadU32(payload.data() + at);
        at += 4;
        return v;
    }
    bool Need(std::size_t n) {
        if (error.empty() && Left() < n)
            Fail("payload ends early");
        return error.empty();
    }
    void Fail(std::string why) {
        if (error.empty())
            error = std::move(why);
    }

    std::span<const std::uint8_t> payload;
    std::size_t at = 0;
};

// What one file holds.
struct FileRead {
    enum class Kind { Missing, Empty, Bad, Good };
    Kind kind = Kind::Missing;
    Data data;                       // when Good
    std::vector<std::uint8_t> bytes; // when Good, and when Bad but readable
    std::string reason;              // when Bad
};

FileRead ReadSave(const std::string& path) {
    FileRead read;
    if (!platform::Files::Exists(path))
        return read;
    // A file larger than any save is refused unread, whatever its size.
    auto bytes = platform::Files::Read(path, kMaxSaveBytes);
    if (!bytes.Ok()) {
        read.kind = FileRead::Kind::Bad;
        read.reason = bytes.error;
        return read;
    }
    if (bytes.value.empty()) {
        read.kind = FileRead::Kind::Empty;
        return read;
    }
    read.bytes = std::move(bytes.value);
    auto data = DecodeSave(read.bytes);
    if (!data.Ok()) {
        read.kind = FileRead::Kind::Bad;
        read.reason = data.error;
        return read;
    }
    read.kind = FileRead::Kind::Good;
    read.data = std::move(data.value);
    return read;
}

// The name aside that already keeps the unusable file at `path` (read as `bytes`, empty when it
// was not read): a second name of the same file, or a file of the same content; empty when none.
std::string KeptAs(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".bad-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !entry.is_regular_file(ec))
            continue;
        const std::string aside = entry.path().string();
        if (std::filesystem::equivalent(path, aside, ec))
            return aside;
        if (bytes.empty() || entry.file_size(ec) != bytes.size())
            continue;
        auto kept = platform::Files::Read(aside, bytes.size());
        if (kept.Ok() && kept.value == bytes)
            return aside;
    }
    return {};
}

// A name beside `path` that no file has yet, stamped with `now`; empty when all are taken.
std::string AsideName(const std::string& path, const platform::LocalDateTime& now, platform::Log& log) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = path + ".bad-" + stamp;
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (!platform::Files::Exists(aside))
            return aside;
    }
    log.Error("cannot keep " + path + " aside: every name up to " + base + "-" + std::to_string(kMaxTries) +
              " is taken");
    return {};
}

// Renames the unusable file `path` (read as `bad`) aside, so that no bad save is ever lost; when
// its content is kept aside already, the name `path` is only removed.
void MoveAside(const std::string& path, const FileRead& bad, const platform::LocalDateTime& now,
               platform::Log& log) {
    if (std::string kept = KeptAs(path, bad.bytes); !kept.empty()) {
        platform::Status removed = platform::Files::Remove(path);
        if (removed.Ok())
            log.Warning("the unusable file is kept already as " + kept);
        else
            log.Error("cannot remove the unusable file: " + removed.error);
        return;
    }
    std::string aside = AsideName(path, now, log);
    if (aside.empty())
        return;
    platform::Status moved = platform::Files::Rename(path, aside);
    if (moved.Ok())
        log.Warning("kept the unusable file as " + aside);
    else
        log.Error("cannot keep the unusable file aside: " + moved.error);
}

// Gives the unusable file `bad` (read from `path`) a second name aside while `path` stays as it
// is, unless its content is kept aside already; true when the copy aside exists, so `path` may
// then be replaced.
bool CopyAside(const std::string& path, const FileRead& bad, const platform::LocalDateTime& now,
               platform::Log& log) {
    if (std::string kept = KeptAs(path, bad.bytes); !kept.empty()) {
        log.Warning("the unusable file is kept already as " + kept);
        return true;
    }
    std::string aside = AsideName(path, now, log);
    if (aside.empty())
        return false;
    platform::Status kept = platform::Files::Link(path, aside);
    if (!kept.Ok() && !bad.bytes.empty())
        kept = platform::Files::AtomicReplace(aside, bad.bytes);
    if (!kept.Ok()) {
        log.Error("cannot keep the unusable file aside: " + kept.error);
        return false;
    }
    log.Warning("kept the unusable file as " + aside);
    return true;
}

} // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodeSave(const Data& data) {
    Writer payload;
    VisitMembers(payload, data, kSaveVersion);
    Writer file;
    file.bytes.assign(kMagic.begin(), kMagic.end());
    file.U32(kSaveVersion);
    file.U32(static_cast<std::uint32_t>(payload.bytes.size()));
    file.bytes.insert(file.bytes.end(), payload.bytes.begin(), payload.bytes.end());
    file.U32(Crc32(file.bytes));
    return std::move(file.bytes);
}

platform::Result<Data> DecodeSave(std::span<const std::uint8_t> bytes, SaveFault* fault) {
    SaveFault ignored = SaveFault::None;
    SaveFault& why = fault ? *fault : ignored;
    auto fail = [&why](SaveFault kind, std::string reason) {
        why = kind;
        return platform::Result<Data>::Fail(std::move(reason));
    };
    why = SaveFault::None;
    if (bytes.size() < kHeaderSize + kChecksumSize)
        return fail(SaveFault::Truncated, "truncated: " + std::to_string(bytes.size()) + " bytes");
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return fail(SaveFault::NotASave, "not a save file");
    const std::uint32_t version = ReadU32(bytes.data() + 4);
    if (version < 1 || version > kSaveVersion)
        return fail(SaveFault::Version, "unknown version " + std::to_string(version));
    const std::uint64_t expected = kHeaderSize + std::uint64_t{ReadU32(bytes.data() + 8)} + kChecksumSize;
    if (bytes.size() < expected)
        return fail(SaveFault::Truncated, "truncated: " + std::to_string(bytes.size()) + " of " +
                                              std::to_string(expected) + " bytes");
    if (bytes.size() > expected)
        return fail(SaveFault::Malformed, std::to_string(bytes.size() - expected) + " bytes after the end");
    const std::size_t checked = bytes.size() - kChecksumSize;
    if (Crc32(bytes.first(checked)) != ReadU32(bytes.data() + checked))
        return fail(SaveFault::Checksum, "checksum mismatch");

    Data data;
    Reader reader(bytes.subspan(kHeaderSize, checked - kHeaderSize));
    VisitMembers(reader, data, version);
    if (!reader.error.empty())
        return fail(SaveFault::Malformed, reader.error);
    if (reader.Left() != 0)
        return fail(SaveFault::Malformed, std::to_string(reader.Left()) + " unread payload bytes");
    std::string range = CheckRanges(data);
    if (!range.empty())
        return fail(SaveFault::OutOfRange, range);
    return platform::Result<Data>::Success(std::move(data));
}

LoadedSave LoadSaveFile(const platform::DataDirectory& directory, const platform::LocalDateTime& now,
                        platform::Log& log) {
    LoadedSave result;
    auto path = directory.Path(kSaveFileName);
    auto backupPath = directory.Path(kSaveBackupName);
    if (!path.Ok() || !backupPath.Ok()) {
        log.Error("no save file can be read: " + (path.Ok() ? backupPath.error : path.error));
        return result;
    }

    FileRead main = ReadSave(path.value);
    if (main.kind == FileRead::Kind::Good) {
        result.data = std::move(main.data);
        return result;
    }
    if (main.kind == FileRead::Kind::Bad)
        log.Error("the save file " + path.value + " cannot be used: " + main.reason);

    FileRead backup = ReadSave(backupPath.value);
    if (backup.kind == FileRead::Kind::Good) {
        log.Warning("loaded the backup " + backupPath.value);
        // The save file gets the good content back; a bad one is first copied aside, and the
        // backup itself stays untouched, so a kill at any step leaves a good file to load.
        bool replaceable = main.kind != FileRead::Kind::Bad || CopyAside(path.value, main, now, log);
        if (replaceable) {
            platform::Status restored = platform::Files::AtomicReplace(path.value, backup.bytes);
            if (!restored.Ok())
                log.Error("cannot restore the save file from its backup: " + restored.error);
        }
        result.data = std::move(backup.data);
        return result;
    }
    if (main.kind == FileRead::Kind::Missing && backup.kind == FileRead::Kind::Missing)
        return result; // the first start

    if (main.kind == FileRead::Kind::Bad)
        MoveAside(path.value, main, now, log);
    if (backup.kind == FileRead::Kind::Bad) {
        log.Error("the backup " + backupPath.value + " cannot be used: " + backup.reason);
        MoveAside(backupPath.value, backup, now, log);
    }
    if (main.kind == FileRead::Kind::Bad || backup.kind == FileRead::Kind::Bad) {
        log.Error("the saved progress is lost; starting afresh");
        result.lost = true;
    } else {
        log.Warning("the save file " + path.value + " is empty; starting afresh");
    }
    return result;
}

bool SaveExists(const platform::DataDirectory& directory) {
    for (const char* name : {kSaveFileName, kSaveBackupName}) {
        auto path = directory.Path(name);
        if (path.Ok() && platform::Files::Exists(path.value))
            return true;
    }
    return false;
}

platform::Status WriteSaveFile(const platform::DataDirectory& directory, Data data, platform::Log& log,
                               std::string* backupProblem) {
    auto path = directory.Path(kSaveFileName);
    auto backupPath = directory.Path(kSaveBackupName);
    if (!path.Ok() || !backupPath.Ok())
        return platform::Status::Fail("no save file can be written: " +
                                      (path.Ok() ? backupPath.error : path.error));
    // A record that loading would refuse is brought within the ranges rather than dropped.
    std::string clamped = ClampRanges(data);
    if (!clamped.empty())
        log.Error("saving with values brought within range: " + clamped);
    const std::vector<std::uint8_t> bytes = EncodeSave(data);
    // Only a good save file becomes the backup: while it is missing or bad, the backup holds
    // what the game loaded, and keeps it until a good file replaces the save file. A backup
    // that cannot be kept (something else in its place) never stops the save itself: the file
    // is replaced atomically all the same, so it holds the progress whole at every instant.
    if (backupProblem)
        backupProblem->clear();
    if (ReadSave(path.value).kind == FileRead::Kind::Good) {
        platform::Status kept = platform::Files::KeepBackup(path.value, backupPath.value);
        if (!kept.Ok()) {
            if (backupProblem)
                *backupProblem = kept.error;
            else
                log.Warning("saving without a backup: " + kept.error);
        }
    }
    return platform::Files::AtomicReplace(path.value, bytes);
}

} // namespace game
