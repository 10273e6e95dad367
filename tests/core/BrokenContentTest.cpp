// Broken content anywhere the game goes: the run must end naming the file (and the line and
// column where the file has lines), never hang on the screen it was on.

#include "core/SaveFile.h"
#include "platform/input/Input.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A copy of the content tree made of links to the real files, so that one file can be broken.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        root = ScratchDirectory("content");
        const fs::path assets = MARLUNE_ASSETS_DIR;
        fs::create_directories(root);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path to = root / fs::relative(entry.path(), assets);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
        data = root.string() + "-data";
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove_all(data);
    }

public:
    // Replaces the file at `file` (relative to the content root) with `text`.
    // The file may be one the build makes (a sound), which the content tree lacks.
    void Put(const std::string& file, const std::string& text) {
        fs::remove(root / file);
        fs::create_directories((root / file).parent_path());
        ASSERT_TRUE(
            Files::Write((root / file).string(), std::vector<std::uint8_t>(text.begin(), text.end())).Ok());
    }
    // Replaces the file at `file` with something that is not a file of content, made by `make`
    // on the path.
    void Replace(const std::string& file, const std::function<void(const fs::path&)>& make) {
        fs::remove(root / file);
        fs::create_directories((root / file).parent_path());
        make(root / file);
    }
    std::string Text(const std::string& file) {
        auto bytes = Files::Read((root / file).string());
        EXPECT_TRUE(bytes.Ok()) << bytes.error;
        return {bytes.value.begin(), bytes.value.end()};
    }
    // Replaces the first `from` in `file` with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Text(file);
        std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Put(file, text.replace(at, from.size(), to));
    }

    // A save file of a player who has played: the launcher goes to "Loading", then "Marlune".
    void Saved() {
        game::Data d;
        d.firstLaunch = true;
        d.missionNumber = 1;
        d.missionMultiplier = 1;
        d.purchasedPlayer[3] = true;
        d.selectedPlayer = 3;
        Log log{nullptr};
        ASSERT_TRUE(game::WriteSaveFile(DataDirectory::Open(data).value, d, log).Ok());
    }

    // Launches the game on the content and plays up to `frames` frames, tapping now and then as
    // a player would; the content failure, empty when there was none.
    std::string Play(int frames = 600) {
        TestEngine engine;
        engine.resources().SetRootDirectory(root.string());
        engine.dataDirectory() = DataDirectory::Open(data).value;
        engine.calendar().Set(LocalDateTime::Parse("2026-12-20T10:00:00").value); // a Sunday
        engine.random().Seed(3);
        if (!engine.scenes().LoadSceneNow("Launcher").Ok())
            return engine.contentFailure();
        for (int i = 0; i < frames && engine.contentFailure().empty(); ++i) {
            if (i % 60 == 30)
                engine.input().QueuePointer(PointerAction::Down, {270, 480});
            if (i % 60 == 31)
                engine.input().QueuePointer(PointerAction::Up, {270, 480});
            engine.Frame(1.0f / 60);
        }
        return engine.contentFailure();
    }

    fs::path root;
    std::string data;
};

TEST_F(BrokenContent, TheRealContentPlaysWithoutAFailure) {
    EXPECT_EQ(Play(), "") << "the training";
    Saved();
    EXPECT_EQ(Play(), "") << "\"Loading\", then \"Marlune\"";
}

TEST_F(BrokenContent, EachBrokenFileEndsTheRunNamingIt) {
    struct Case {
        const char* what;
        std::function<void(BrokenContent&)> breakIt;
        std::vector<std::string> mentions;
        bool saved = false; // played before, so the launcher goes to "Loading"
    };
    const std::vector<Case> cases = {
        {"a truncated main scene",
         [](BrokenContent& t) {
             std::string text = t.Text("Scenes/Marlune.scene.json");
             t.Put("Scenes/Marlune.scene.json", text.substr(0, text.size() / 2));
         },
         {"Scenes/Marlune.scene.json", "bad JSON", "line"},
         true},
        {"a number too large in a scene",
         [](BrokenContent& t) {
             t.Edit("Scenes/Loading.scene.json", "\"objects\": [",
                    "\"objects\": [{\"position\": [1e999, 0]},");
         },
         {"Scenes/Loading.scene.json", "number overflow", "line 1"},
         true},
        {"an unknown key in the training",
         [](BrokenContent& t) {
             t.Edit("Scenes/Training.scene.json", "\"objects\"", "\"colour\": 1, \"objects\"");
         },
         {"Scenes/Training.scene.json", "unknown key \"colour\""}},
        {"a broken segment",
         [](BrokenContent& t) { t.Put("Segments/12.segment.txt", "this is not a lane map\n"); },
         {"Segments/12.segment.txt", "line 1"},
         true},
        {"a broken music clip",
         [](BrokenContent& t) { t.Put("sounds/Music/Clips/4.wav", "RIFF"); },
         {"sounds/Music/Clips/4.wav"},
         true},
        {"a broken controller",
         [](BrokenContent& t) { t.Put("Music/Animations/Music.controller.json", "{\"layers\": [}"); },
         {"Music/Animations/Music.controller.json", "line 1"},
         true},
        {"a template cycle",
         [](BrokenContent& t) {
             t.Put("Jackpot.template.json",
                   "{\"object\": {\"name\": \"Jackpot\", \"children\": [{\"template\": \"Jackpot\"}]}}");
         },
         {"Jackpot.template.json", "cycle"},
         true},
        {"a missing template",
         [](BrokenContent& t) {
             t.Edit("UI/Bars.template.json", "\"template\": \"UI/Bar\"", "\"template\": \"UI/NoSuchBar\"");
         },
         {"UI/NoSuchBar.template.json"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.saved)
            Saved();
        c.breakIt(*this);
        std::string failure = Play();
        ASSERT_FALSE(failure.empty()) << "the broken content was not noticed";
        for (const std::string& mention : c.mentions)
            EXPECT_NE(failure.find(mention), std::string::npos) << failure << "\n  lacks: " << mention;
    }
}

// What stands in a file's place may be no file at all, or no file the game can read: the run
// ends naming the file, never aborts or hangs.
TEST_F(BrokenContent, AFileThatCannotBeContentEndsTheRunNamingIt) {
    const auto directory = [](const fs::path& at) { fs::create_directory(at); };
    const auto pipe = [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
    const auto huge = [](const fs::path& at) { // sparse: takes no room on the disk
        ASSERT_TRUE(Files::Write(at.string(), std::vector<std::uint8_t>{'{'}).Ok());
        fs::resize_file(at, (std::uint64_t{64} << 20) + 1);
    };
    // Reading at its start fails with an input/output error, even for the superuser.
    const auto unreadable = [](const fs::path& at) { fs::create_symlink("/proc/self/mem", at); };
    struct Case {
        const char* file;
        std::function<void(const fs::path&)> make;
        const char* reason;
        bool saved;
    };
    const Case cases[] = {
        {"Scenes/Marlune.scene.json", directory, "not a regular file", true},
        {"Scenes/Training.scene.json", directory, "not a regular file", false},
        {"Music/Animations/Music.controller.json", directory, "not a regular file", true},
        {"sounds/Music/Clips/4.wav", directory, "not a regular file", true},
        {"Segments/12.segment.txt", directory, "not a regular file", true},
        {"Jackpot.template.json", directory, "not a regular file", true},
        {"Scenes/Loading.scene.json", pipe, "not a regular file", true},
        {"Scenes/Marlune.scene.json", huge, "larger than any content (64 MB)", true},
        {"sounds/Music/Clips/4.wav", huge, "larger than any content (64 MB)", true},
        {"Scenes/Loading.scene.json", unreadable, "Input/output error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.reason);
        TearDown();
        SetUp();
        if (c.saved)
            Saved();
        Replace(c.file, c.make);
        std::string failure = Play();
        ASSERT_FALSE(failure.empty()) << "the file was not refused";
        EXPECT_NE(failure.find(c.file), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    }
}

} // namespace
