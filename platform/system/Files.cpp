#include "platform/system/Files.h"
#include "platform/system/Result.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

Files::StepHook stepHook = nullptr;

// Asks the test seam whether the step may go ahead; false with errno set when it fails.
bool Allow(const char* step, const std::string& path) {
    if (!stepHook) {
        return true;
    }
    const int err = stepHook(step, path);
    if (err != 0) {
        errno = err;
        return false;
    }
    return true;
}

std::string Describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of `bytes` to `fd`, retrying short writes and interrupted calls; 0 or an errno.
int WriteAll(int fd, const std::string& path, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (!Allow("write", path)) {
            return errno;
        }
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes `bytes` to the file at `path`, opened with `createFlags` added to O_WRONLY | O_CREAT, and
// when `sync` is set flushes it to disk.
Status WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, int createFlags, bool sync) {
    // O_NOFOLLOW: a link planted at the path must not redirect the write elsewhere.
    const int fd = Allow("create", path)
                       ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | createFlags, 0644)
                       : -1;
    if (fd < 0) {
        return Status::Fail(Describe("cannot create", path, errno));
    }
    int err = WriteAll(fd, path, bytes);
    std::string what = "cannot write";
    if (err == 0 && sync && (!Allow("flush", path) || ::fsync(fd) != 0)) {
        err = errno;
        what = "cannot flush";
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        what = "cannot close";
    }
    if (err != 0) {
        return Status::Fail(Describe(what, path, err));
    }
    return {};
}

// Flushes a directory entry change (a rename) to disk. File systems that cannot sync a directory
// (EINVAL, ENOTSUP) keep renames durable by other means, so that is not an error.
Status SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Status::Fail(Describe("cannot open directory", dir, errno));
    }
    int err = 0;
    if ((!Allow("flush", dir) || ::fsync(fd) != 0) && errno != EINVAL && errno != ENOTSUP) {
        err = errno;
    }
    ::close(fd);
    if (err != 0) {
        return Status::Fail(Describe("cannot flush directory", dir, err));
    }
    return {};
}

bool Unlink(const std::string& path) {
    return Allow("remove", path) && ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return Allow("rename", from) && ::rename(from.c_str(), to.c_str()) == 0;
}

// True when both paths name the same file (two links of one inode).
bool SameFile(const std::string& a, const std::string& b) {
    struct stat x {
    }, y{};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

} // namespace

Status Files::KeepBackup(const std::string& path, const std::string& backupPath) {
    const std::string temp = backupPath + ".tmp";
    ::unlink(temp.c_str());
    // After a replace that failed, the backup may already be this very file: a rename between
    // two links of one file does nothing and would leave the temporary link behind.
    if (SameFile(path, backupPath)) {
        return {};
    }
    if (Allow("link", temp) && ::link(path.c_str(), temp.c_str()) == 0) {
        if (!RenameFile(temp, backupPath)) {
            const int err = errno;
            ::unlink(temp.c_str());
            return Status::Fail(Describe("cannot rename backup to", backupPath, err));
        }
        return SyncDirectory(DirectoryOf(backupPath));
    }
    // No hard links here (another file system, or none supported): copy the content instead.
    Result<std::vector<std::uint8_t>> current = Files::Read(path);
    if (!current.Ok()) {
        return Status::Fail("cannot keep backup: " + current.error);
    }
    return Files::AtomicReplace(backupPath, current.value);
}

bool Files::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<std::vector<std::uint8_t>> Files::Read(const std::string& path, std::uint64_t maxBytes) {
    using ReadResult = Result<std::vector<std::uint8_t>>;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return ReadResult::Fail(Describe("cannot open", path, errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::Fail("cannot read " + path + ": not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return ReadResult::Fail("cannot read " + path + ": " + std::to_string(info.st_size) +
                                " bytes, more than " + std::to_string(maxBytes));
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            return ReadResult::Fail(Describe("cannot read", path, err));
        }
        if (n == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::uint64_t>(n) > maxBytes) { // it grew while read
            ::close(fd);
            return ReadResult::Fail("cannot read " + path + ": more than " + std::to_string(maxBytes) +
                                    " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return ReadResult::Success(std::move(bytes));
}

Status Files::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteFile(path, bytes, O_TRUNC, false);
}

Status Files::Remove(const std::string& path) {
    if (!Unlink(path)) {
        return Status::Fail(Describe("cannot remove", path, errno));
    }
    return {};
}

Status Files::Rename(const std::string& from, const std::string& to) {
    if (!RenameFile(from, to)) {
        return Status::Fail(Describe("cannot rename " + from + " to", to, errno));
    }
    return {};
}

Status Files::AtomicReplace(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    // A temp left by an interrupted write is discarded; the new one is created fresh (O_EXCL), so it
    // can never be a second name of another file. Anything else in its place makes the write fail.
    struct stat info {};
    if (::lstat(temp.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::unlink(temp.c_str());
    }
    Status written = WriteFile(temp, bytes, O_EXCL, true);
    if (!written.Ok()) {
        if (::lstat(temp.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(temp.c_str());
        }
        return written;
    }
    if (!RenameFile(temp, path)) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Status::Fail(Describe("cannot rename " + temp + " to", path, err));
    }
    return SyncDirectory(DirectoryOf(path));
}

Status Files::ReplaceKeepingBackup(const std::string& path, const std::string& backupPath,
                                   std::span<const std::uint8_t> bytes) {
    if (backupPath == path) {
        return Status::Fail("backup of " + path + " must be another file");
    }
    if (Exists(path)) {
        Status kept = KeepBackup(path, backupPath);
        if (!kept.Ok()) {
            return kept;
        }
    }
    return AtomicReplace(path, bytes);
}

Status Files::Link(const std::string& from, const std::string& to) {
    if (!Allow("link", to) || ::link(from.c_str(), to.c_str()) != 0) {
        return Status::Fail(Describe("cannot link " + from + " as", to, errno));
    }
    return {};
}

void Files::SetStepHook(StepHook hook) {
    stepHook = hook;
}

} // namespace platform
