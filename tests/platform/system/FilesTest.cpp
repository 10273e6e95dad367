/*
 * Runs `Files` against real files in a fresh temporary directory per test, covering plain reads
 * and writes, atomic replacement and replacement with a backup. The replace tests rest on one
 * protocol: new content goes to `path + ".tmp"` and takes the target's place only once it is
 * complete, so a failure must leave the old file as it was. Failures are provoked through the file
 * system itself, with missing directories, a directory or link in the way, or `FileSizeLimit`
 * cutting a write short. Each check then looks at both the returned status and what is left on
 * disk.
 */
#include "platform/system/Files.h"
#include "platform/system/Result.h"

#include "TempDirectory.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using platform::Files;

namespace {

// Copies the characters only, with no terminating zero, so the file's length equals the text's
// length.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A failed read is reported but does not stop the test, because EXPECT_TRUE is not fatal; the
// comparison at the caller then runs on whatever `value` holds.
std::string ReadText(const std::string& path) {
    const auto read = Files::Read(path);
    EXPECT_TRUE(read.Ok()) << read.error;
    return {read.value.begin(), read.value.end()};
}

class FilesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test builds paths from
    // an empty directory name, which would point at the root.
    void SetUp() override { ASSERT_FALSE(dir.Path().empty()); }

    TempDirectory dir;
};

// Lowers the process's file size limit so writes past `bytes` fail, as on a full disk.
class FileSizeLimit {
public:
    // The limit applies to the whole process, so keep an instance in a narrow scope around the
    // call being tested.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Must come before the limit is lowered. By default SIGXFSZ ends the process; once it is
        // ignored, a write past the limit returns an error that the code under test can report.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        // Only the soft limit changes. The hard limit stays, so an unprivileged process may raise
        // the soft one again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the signal stays ignored until the old limit is back.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

TEST_F(FilesTest, WritesReadsRenamesAndRemovesWholeFiles) {
    const std::string a = dir / "a.bin";
    const std::string b = dir / "b.bin";
    EXPECT_FALSE(Files::Exists(a));
    // Zero bytes at the start and in the middle, and 255, show that content is handled as raw
    // bytes and not as text ending at the first zero.
    const std::vector<std::uint8_t> content = {0, 1, 2, 255, 0, 42};
    ASSERT_TRUE(Files::Write(a, content).Ok());
    EXPECT_TRUE(Files::Exists(a));
    EXPECT_EQ(Files::Read(a).value, content);

    // The second write is one byte shorter than the first (5 against 6), so a leftover tail would
    // show if the file were not truncated.
    ASSERT_TRUE(Files::Write(a, Bytes("short")).Ok());
    EXPECT_EQ(ReadText(a), "short");

    ASSERT_TRUE(Files::Rename(a, b).Ok());
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_EQ(ReadText(b), "short");
    ASSERT_TRUE(Files::Remove(b).Ok());
    EXPECT_FALSE(Files::Exists(b));
    EXPECT_FALSE(Files::Exists(dir.Path())); // a directory is not a file
}

TEST_F(FilesTest, FailuresNameThePath) {
    const std::string missing = dir / "missing.bin";
    const auto read = Files::Read(missing);
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(read.error.find(missing), std::string::npos) << read.error;
    EXPECT_FALSE(Files::Read(dir.Path()).Ok());
    EXPECT_FALSE(Files::Remove(missing).Ok());
    EXPECT_FALSE(Files::Rename(missing, dir / "other").Ok());
    // Write does not create missing parent directories.
    const auto write = Files::Write(dir / "no-such-dir/file", Bytes("x"));
    EXPECT_FALSE(write.Ok());
    EXPECT_NE(write.error.find("no-such-dir/file"), std::string::npos) << write.error;
}

TEST_F(FilesTest, AtomicReplaceSwapsInTheNewContentAndLeavesNoTemporary) {
    const std::string path = dir / "ML.dat";
    ASSERT_TRUE(Files::AtomicReplace(path, Bytes("first")).Ok());
    EXPECT_EQ(ReadText(path), "first");
    // A temporary left by an interrupted write is simply replaced.
    ASSERT_TRUE(Files::Write(path + ".tmp", Bytes("stale half-written")).Ok());
    ASSERT_TRUE(Files::AtomicReplace(path, Bytes("second")).Ok());
    EXPECT_EQ(ReadText(path), "second");
    // Uses the standard `exists`, since `Files::Exists` answers false for a directory and would
    // overlook one left here.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FilesTest, AtomicReplaceLeavesTheOldFileIntactWhenTheWriteFails) {
    const std::string path = dir / "ML.dat";
    ASSERT_TRUE(Files::Write(path, Bytes("good old save")).Ok());

    {
        // The disk fills up in the middle of the new content.
        FileSizeLimit limit(1024);
        // 64 * 1024 is 65536 bytes against a limit of 1024, so the temporary is cut off partway.
        // The error has to name the temporary, as that is the file that failed.
        const auto status = Files::AtomicReplace(path, std::vector<std::uint8_t>(64 * 1024, 'x'));
        EXPECT_FALSE(status.Ok());
        EXPECT_NE(status.error.find(path + ".tmp"), std::string::npos) << status.error;
    }
    EXPECT_EQ(ReadText(path), "good old save");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Something that is not ours sits where the temporary goes: it is left alone.
    std::filesystem::create_directory(path + ".tmp");
    // The replace must fail without clearing the directory away, unlike the stale regular file in
    // the test above, which is replaced.
    EXPECT_FALSE(Files::AtomicReplace(path, Bytes("new")).Ok());
    EXPECT_EQ(ReadText(path), "good old save");
    EXPECT_TRUE(std::filesystem::is_directory(path + ".tmp"));
}

TEST_F(FilesTest, AtomicReplaceNeverWritesThroughALinkAtTheTemporaryPath) {
    const std::string outside = dir / "outside.txt";
    const std::string path = dir / "ML.dat";
    ASSERT_TRUE(Files::Write(outside, Bytes("not to be touched")).Ok());
    ASSERT_TRUE(Files::Write(path, Bytes("old")).Ok());
    // The link leads from the temporary's name to a file elsewhere. Opening it in the ordinary way
    // would follow the link and overwrite `outside`.
    ASSERT_EQ(symlink(outside.c_str(), (path + ".tmp").c_str()), 0);

    EXPECT_FALSE(Files::AtomicReplace(path, Bytes("new")).Ok());
    EXPECT_EQ(ReadText(outside), "not to be touched");
    EXPECT_EQ(ReadText(path), "old");
}

TEST_F(FilesTest, AtomicReplaceFailsCleanlyWhenTheTargetCannotBeReplaced) {
    // A directory in the target's place: the rename fails and the temporary is removed.
    const std::string path = dir / "target";
    // The directory is given a child because a rename cannot replace a non-empty directory, nor a
    // directory with a file.
    std::filesystem::create_directories(path + "/inside");
    EXPECT_FALSE(Files::AtomicReplace(path, Bytes("new")).Ok());
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    EXPECT_FALSE(Files::AtomicReplace(dir / "missing-dir/ML.dat", Bytes("new")).Ok());
    // The failed call must not have created the parent directory on its way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing-dir"));
}

TEST_F(FilesTest, ReplaceKeepingBackupKeepsThePreviousContent) {
    const std::string path = dir / "ML.dat";
    const std::string backup = dir / "ML.dat.bak";

    ASSERT_TRUE(Files::ReplaceKeepingBackup(path, backup, Bytes("v1")).Ok());
    EXPECT_EQ(ReadText(path), "v1");
    EXPECT_FALSE(Files::Exists(backup)); // nothing to keep yet

    ASSERT_TRUE(Files::ReplaceKeepingBackup(path, backup, Bytes("v2")).Ok());
    EXPECT_EQ(ReadText(path), "v2");
    EXPECT_EQ(ReadText(backup), "v1");

    // The backup is one generation deep: after v1, v2, v3 it holds v2, and v1 is gone.
    ASSERT_TRUE(Files::ReplaceKeepingBackup(path, backup, Bytes("v3")).Ok());
    EXPECT_EQ(ReadText(path), "v3");
    EXPECT_EQ(ReadText(backup), "v2");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(backup + ".tmp"));

    // A failed replace after the backup leaves both files readable.
    {
        FileSizeLimit limit(1024);
        // The backup copy of "v3" is 2 bytes and fits under the limit, while the 65536 new bytes
        // do not. The backup step therefore succeeds and the replace fails, which is why both
        // files read "v3" below and the older "v2" is lost.
        EXPECT_FALSE(
            Files::ReplaceKeepingBackup(path, backup, std::vector<std::uint8_t>(64 * 1024, 'x')).Ok());
    }
    EXPECT_EQ(ReadText(path), "v3");
    EXPECT_EQ(ReadText(backup), "v3");
}

TEST_F(FilesTest, ReplaceKeepingBackupLeavesTheFileWhenNoBackupCanBeMade) {
    const std::string path = dir / "ML.dat";
    ASSERT_TRUE(Files::Write(path, Bytes("good")).Ok());
    // The backup is made first, so when it fails the target has not been touched yet.
    const auto status = Files::ReplaceKeepingBackup(path, dir / "missing-dir/ML.dat.bak", Bytes("new"));
    EXPECT_FALSE(status.Ok());
    EXPECT_NE(status.error.find("missing-dir"), std::string::npos) << status.error;
    EXPECT_EQ(ReadText(path), "good");
    // Using the same path for file and backup is refused, as the new content would overwrite the
    // only copy of the old.
    EXPECT_FALSE(Files::ReplaceKeepingBackup(path, path, Bytes("new")).Ok());
    EXPECT_EQ(ReadText(path), "good");
}
