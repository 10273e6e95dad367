/*
 * Checks loading clips by bare name through an engine's resources. One test loads a generated
 * sound twice; the other writes damaged files under a temporary root, points the engine at that
 * root and matches each refusal. A failed load gives an empty reference and fills the error string
 * with a message naming the file under the sounds folder.
 */
#include "platform/audio/AudioClip.h"
#include "platform/scene/Resources.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

using namespace platform;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ClipLoader, LoadsTheGamesSoundsByName) {
    TestEngine engine;
    std::string error;
    AssetRef<AudioClip> coin = engine.resources().Load<AudioClip>("Coin", error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->path, "Coin");
    EXPECT_EQ(coin->sampleRate, 22050);
    EXPECT_EQ(coin->channels, 1);
    EXPECT_GT(coin->length(), 0.0f);
    EXPECT_EQ(engine.resources().Load<AudioClip>("Coin", error), coin); // cached
}

TEST(ClipLoader, MissingAndBrokenFilesAreRefusedByName) {
    const fs::path root = fs::temp_directory_path() / ("marlune_clips_" + std::to_string(::getpid()));
    fs::create_directories(root / "sounds");
    const std::string good = ReadAll(fs::path(MARLUNE_GENERATED_DIR) / "sounds" / "Coin.wav");
    // ReadAll gives an empty string for a file it cannot open, and cutting a file of 100 bytes or
    // fewer would leave it whole, so the Broken case would prove nothing.
    ASSERT_GT(good.size(), 100u);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the loader opens the file.
    std::ofstream(root / "sounds" / "Broken.wav", std::ios::binary) << good.substr(0, 100);
    std::ofstream(root / "sounds" / "Text.wav", std::ios::binary) << "just some words, not a sound at all";

    TestEngine engine;
    engine.resources().SetRootDirectory(root.string());
    struct Case {
        const char* path;
        const char* error; // part of the message
    };
    const Case cases[] = {{"Missing", "sounds/Missing.wav"},
                          {"Broken", "sounds/Broken.wav: truncated"},
                          {"Text", "sounds/Text.wav: not a RIFF WAVE"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine.resources().Load<AudioClip>(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    fs::remove_all(root);
}

} // namespace
