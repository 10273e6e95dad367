/*
 * Feeds JSON text to ParseStreamedClip and checks the description or the error that comes back.
 * One test takes a valid description apart, the other walks a table of bad ones and looks for the
 * reason in the error.
 */
#include "platform/audio/StreamedClip.h"
#include "platform/system/Result.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(StreamedClipTest, ReadsWhereTheSoundIsAndHowLongItLasts) {
    Result<StreamedClip> clip = ParseStreamedClip(
        R"({"url": "sounds/Music/Clips/1.mp3", "sampleRate": 22050, "channels": 1, "frames": 1543500})",
        "Music/Clips/1");
    ASSERT_TRUE(clip.Ok()) << clip.error;
    EXPECT_EQ(clip.value.url, "sounds/Music/Clips/1.mp3");
    EXPECT_EQ(clip.value.name, "1");
    EXPECT_EQ(clip.value.sampleRate, 22050);
    EXPECT_EQ(clip.value.channels, 1);
    EXPECT_EQ(clip.value.frames, 1543500);
    // The length is worked out, not read: 1543500 frames at 22050 a second make 70 seconds.
    EXPECT_FLOAT_EQ(clip.value.length(), 70.0f);
    // Parsing gives the description alone and fills in no samples.
    EXPECT_TRUE(clip.value.samples.empty());
}

TEST(StreamedClipTest, RefusesWhatCannotBeFetchedOrPlayed) {
    struct Case {
        const char* text;
        // Text the error must contain; an empty one is found in every string, so that row checks
        // only the refusal.
        const char* fault;
    };
    // From the third row on, one field is missing or bad and the others stay valid, so the name in
    // the error shows which check refused it.
    const Case cases[] = {
        {"not json", ""},
        {R"(["sounds/a.mp3"])", "JSON object"},
        {R"({"sampleRate": 22050, "channels": 1, "frames": 10})", "url"},
        {R"({"url": "/etc/passwd", "sampleRate": 22050, "channels": 1, "frames": 10})", "url"},
        {R"({"url": "https://elsewhere.example/a.mp3", "sampleRate": 22050, "channels": 1, "frames": 10})",
         "url"},
        {R"({"url": "sounds/../../a.mp3", "sampleRate": 22050, "channels": 1, "frames": 10})", "url"},
        {R"({"url": "sounds//a.mp3", "sampleRate": 22050, "channels": 1, "frames": 10})", "url"},
        {R"({"url": "sounds/a b.mp3", "sampleRate": 22050, "channels": 1, "frames": 10})", "url"},
        {R"({"url": "a.mp3", "sampleRate": 100, "channels": 1, "frames": 10})", "sampleRate"},
        {R"({"url": "a.mp3", "sampleRate": 22050.5, "channels": 1, "frames": 10})", "sampleRate"},
        {R"({"url": "a.mp3", "sampleRate": 22050, "channels": 3, "frames": 10})", "channels"},
        {R"({"url": "a.mp3", "sampleRate": 22050, "channels": 1, "frames": 0})", "frames"},
        {R"({"url": "a.mp3", "sampleRate": 22050, "channels": 1})", "frames"},
    };
    for (const Case& c : cases) {
        Result<StreamedClip> clip = ParseStreamedClip(c.text, "Music/A");
        EXPECT_FALSE(clip.Ok()) << c.text;
        EXPECT_NE(clip.error.find(c.fault), std::string::npos) << c.text << ": " << clip.error;
    }
}
