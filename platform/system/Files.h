#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

// Whole-file operations on the local file system. Every operation reports failure through its
// result, with a message naming the path and the cause; none throws.
class Files {
public:
    // True when a regular file (after following links) exists at `path`.
    static bool Exists(const std::string& path);

    // The whole content of the regular file at `path`; a file of more than `maxBytes` is refused
    // without being read.
    static Result<std::vector<std::uint8_t>> Read(const std::string& path,
                                                  std::uint64_t maxBytes = UINT64_MAX);

    // Creates or truncates `path` and writes `bytes` to it. Not atomic: a failure can leave a
    // partial file; use AtomicReplace for files that must never be half-written.
    static Status Write(const std::string& path, std::span<const std::uint8_t> bytes);

    // Deletes the file at `path`; fails when there is none.
    static Status Remove(const std::string& path);

    // Renames `from` to `to`, replacing a file at `to` atomically.
    static Status Rename(const std::string& from, const std::string& to);

    // Gives the file at `from` the second name `to`, which must not exist yet (a hard link).
    static Status Link(const std::string& from, const std::string& to);

    // Replaces the content of `path` with `bytes` so that the file is always either the old or the
    // new content: writes `path`.tmp in the same directory, flushes it to disk, renames it over
    // `path` and flushes the directory. On failure before the rename the old file is untouched and
    // the temporary file is removed.
    static Status AtomicReplace(const std::string& path, std::span<const std::uint8_t> bytes);

    // Makes `backupPath` the current file at `path` (a hard link where the file system allows it,
    // else a copy), replacing any older backup in one step; `path` is left as it is.
    static Status KeepBackup(const std::string& path, const std::string& backupPath);

    // Keeps the current file at `path` (if any) as `backupPath`, itself replaced atomically (a hard
    // link where the file system allows it, else a copy), then AtomicReplace(path, bytes). When the
    // backup cannot be made, `path` is left as it is and the failure is returned. A linked backup
    // shares the old file, so `path` must only be changed by replacing it, never written in place.
    static Status ReplaceKeepingBackup(const std::string& path, const std::string& backupPath,
                                       std::span<const std::uint8_t> bytes);

    // Test seam for fault injection: when set, `hook` is asked before every step that changes
    // the file system ("create", "write", "flush", "link", "rename", "remove") with the path it
    // acts on, and a non-zero errno it returns fails that step as the system would have. A hook
    // that ends the process emulates a kill at that step. Null (the default) removes it.
    using StepHook = int (*)(const char* step, const std::string& path);
    static void SetStepHook(StepHook hook);
};

} // namespace platform
