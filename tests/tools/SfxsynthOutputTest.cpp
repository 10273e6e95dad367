// Writing clips: a sound's path name becomes folders under the output folder, and a clip is
// replaced whole.

#include "tests/support/ScratchDirectory.h"
#include "tools/sfxsynth/Output.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error, so a missing clip shows up as
// a mismatch with the expected bytes.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SfxsynthOutput : public testing::Test {
protected:
    // Neither folder is created here: the first successful WriteClip has to make them, and the
    // refusal test depends on root being absent until then.
    void SetUp() override {
        root = ScratchDirectory("sfxsynth-output");
        outDir = root / "out";
    }
    void TearDown() override { fs::remove_all(root); }

    // Every file under the output folder, as paths relative to it.
    std::vector<std::string> Files() const {
        // The iterator throws if outDir does not exist, so call this only after a clip has been
        // written.
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(outDir))
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(outDir).generic_string());
        // Directory order is unspecified; sorting lets the tests compare against a fixed list.
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path root;
    fs::path outDir;
};

TEST_F(SfxsynthOutput, NestedNameWritesIntoItsFoldersUnderTheOutputFolder) {
    const std::vector<std::uint8_t> clip = {1, 2, 3, 4};
    ASSERT_EQ(sfxsynth::WriteClip(outDir, "Music/Clips/1", clip), "");
    ASSERT_EQ(sfxsynth::WriteClip(outDir, "Coin", {9}), "");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Coin.wav", "Music/Clips/1.wav"}));
    EXPECT_EQ(ReadAll(outDir / "Music" / "Clips" / "1.wav"), clip);
    EXPECT_EQ(sfxsynth::ClipPath(outDir, "Music/Clips/1"), outDir / "Music" / "Clips" / "1.wav");
}

TEST_F(SfxsynthOutput, RewritingReplacesTheClipAndLeavesNoPartFile) {
    ASSERT_EQ(sfxsynth::WriteClip(outDir, "Music/Clips/2", {1, 2, 3, 4, 5, 6}), "");
    // The second clip is shorter, two bytes after six, so leftovers of the first would show in the
    // comparison below.
    ASSERT_EQ(sfxsynth::WriteClip(outDir, "Music/Clips/2", {7, 8}), "");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Music/Clips/2.wav"}));
    EXPECT_EQ(ReadAll(outDir / "Music" / "Clips" / "2.wav"), (std::vector<std::uint8_t>{7, 8}));
}

TEST_F(SfxsynthOutput, RefusesANameThatIsNotASafePathAndWritesNothing) {
    for (const char* name : {"../x", "/a", "a//b", "a/./b", "a\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_NE(sfxsynth::WriteClip(outDir, name, {1}), "");
    }
    // The check is on root, not outDir, because "../x" would land beside the output folder, inside
    // root.
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(SfxsynthOutput, AFileInTheWayOfAFolderIsAClearError) {
    ASSERT_EQ(sfxsynth::WriteClip(outDir, "Music", {1}), "");
    // This leaves a plain file called Music exactly where the next clip needs a folder of that
    // name.
    fs::rename(outDir / "Music.wav", outDir / "Music");
    const std::string problem = sfxsynth::WriteClip(outDir, "Music/Clips/3", {1});
    EXPECT_NE(problem.find("cannot create"), std::string::npos) << problem;
}

} // namespace
