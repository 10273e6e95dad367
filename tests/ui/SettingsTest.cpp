// The settings drop-down and its sound and music toggles.
#include "ui/Settings.h"

#include "core/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Calendar.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Result.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "ui/Panels.h"
#include "ui/Pause.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Drives the settings drop-down in a booted game, flipping its switches through Sound(), Music()
// and SettingsPanel(). Each toggle is checked in several places that have to agree: the saved
// flag, the icon's colour and sprite, the mute flag on the audio sources and what the recording
// backend received. The accessors look their object up again on every call, so they still reach
// the current objects after Reload(). Time moves only through Frames() and Seconds(), so checks
// placed before such a call test what the toggle does immediately.
class SettingsTest : public GameTest {
protected:
    void SetUp() override { Boot(); }
    game::Settings& set() { return *scripts().set; }
    game::Audio& aud() { return *scripts().aud; }
    // Leaves out the music source, so tests can show that each toggle mutes its own group and not
    // the other.
    std::vector<AudioSource*> SoundChannels() {
        return {aud().gameSounds.Get(), aud().uiSounds.Get(), aud().chirping.Get(), aud().waves.Get(),
                aud().storm.Get()};
    }
    // The cast is to a reference, so an engine running another backend throws std::bad_cast here
    // instead of yielding a null pointer.
    RecordingAudioBackend& recorded() {
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend());
    }
    GameObject& dropDown() { return *scripts().panels->settingsPanel; }
};

TEST_F(SettingsTest, ANewGameHasBothTogglesOnWithFullWhiteIcons) {
    EXPECT_TRUE(dd().soundSettings);
    EXPECT_TRUE(dd().musicSettings);
    EXPECT_EQ(set().soundImage->color, game::Settings::kOn);
    EXPECT_EQ(set().musicImage->color, game::Settings::kOn);
    for (AudioSource* channel : SoundChannels())
        EXPECT_FALSE(channel->mute) << channel->gameObject().name();
    EXPECT_FALSE(dd().music->mute);
}

TEST_F(SettingsTest, SoundOffSilencesEveryEffectChannelAtOnceAndLeavesTheMusic) {
    // Music and waves start before the toggle, so the test also covers sources that are already
    // playing.
    dd().NextMusic();
    aud().WavesPlay();
    Frames(1);
    set().Sound();
    EXPECT_FALSE(dd().soundSettings);
    // Off is half of full white in all four channels, alpha included; the literal pins the value
    // itself, not just the use of kOff.
    EXPECT_EQ(set().soundImage->color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    for (AudioSource* channel : SoundChannels())
        EXPECT_TRUE(channel->mute) << channel->gameObject().name();
    // These effects start while sound is off, so their audibility at the start is checked. The
    // waves began audible, so their current muted state is checked instead.
    aud().Button();
    aud().Splash();
    aud().Lightning();
    Frames(1);
    EXPECT_EQ(recorded().Last("UI")->atStart, Audibility::Muted);
    EXPECT_EQ(recorded().Last("Game")->atStart, Audibility::Muted);
    EXPECT_EQ(recorded().Last("Storm")->atStart, Audibility::Muted);
    EXPECT_TRUE(recorded().Last("Waves")->muted) << "a loop already playing goes quiet";
    EXPECT_FALSE(dd().music->mute);
    EXPECT_FALSE(recorded().Last(dd().gameObject().name())->muted);

    set().Sound();
    EXPECT_TRUE(dd().soundSettings);
    EXPECT_EQ(set().soundImage->color, game::Settings::kOn);
    for (AudioSource* channel : SoundChannels())
        EXPECT_FALSE(channel->mute) << channel->gameObject().name();
    Frames(1);
    EXPECT_FALSE(recorded().Last("Waves")->muted);
}

// Off is unmistakable: the icon turns into its crossed-out picture, and back when on again.
TEST_F(SettingsTest, EachToggleShowsItsStateByACrossedIcon) {
    EXPECT_EQ(set().soundImage->sprite, "icon_sound_on");
    EXPECT_EQ(set().musicImage->sprite, "icon_music_on");
    set().Sound();
    EXPECT_EQ(set().soundImage->sprite, "icon_sound_off");
    EXPECT_EQ(set().musicImage->sprite, "icon_music_on");
    set().Music();
    EXPECT_EQ(set().musicImage->sprite, "icon_music_off");
    Reload();
    EXPECT_EQ(set().soundImage->sprite, "icon_sound_off") << "the saved choice shows after a reload";
    EXPECT_EQ(set().musicImage->sprite, "icon_music_off");
    set().Sound();
    set().Music();
    EXPECT_EQ(set().soundImage->sprite, "icon_sound_on");
    EXPECT_EQ(set().musicImage->sprite, "icon_music_on");
}

TEST_F(SettingsTest, MusicOffIsKeptAcrossARestart) {
    set().Music();
    EXPECT_TRUE(dd().music->mute);
    EXPECT_EQ(set().musicImage->color, game::Settings::kOff);
    for (AudioSource* channel : SoundChannels())
        EXPECT_FALSE(channel->mute);
    Reload();
    EXPECT_TRUE(dd().music->mute);
    EXPECT_EQ(set().musicImage->color, game::Settings::kOff);
    // The first engine quits before the second opens the directory, so the choice has to come back
    // from saved data.
    engine.ApplicationQuit();

    TestEngine restarted;
    restarted.dataDirectory() = DataDirectory::Open(dir.string()).value;
    restarted.calendar().Set(LocalDateTime::Parse("2026-12-21T10:05:00").value);
    // An assertion that stops the test, because the lookup below dereferences its result.
    ASSERT_TRUE(restarted.scenes().LoadSceneNow("Marlune").Ok());
    restarted.Frame(1.0f / 60);
    game::Scripts& again = *restarted.world().FindObjectOfType<game::Scripts>();
    // Both settings start on, so finding only music off shows that the choice was stored, and
    // stored separately from sound.
    EXPECT_FALSE(again.dd->musicSettings);
    EXPECT_TRUE(again.dd->soundSettings);
    EXPECT_TRUE(again.dd->music->mute);
    EXPECT_EQ(again.set->musicImage->color, game::Settings::kOff);
    EXPECT_EQ(again.set->soundImage->color, game::Settings::kOn);
}

TEST_F(SettingsTest, TheDropDownOpensClosesAndTurnsBackFromWhereItStands) {
    set().SettingsPanel();
    EXPECT_TRUE(set().settings);
    EXPECT_TRUE(set().close->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(dropDown().activeSelf());
    EXPECT_FLOAT_EQ(dropDown().transform().localScale().y, 1);

    set().SettingsPanel();
    EXPECT_FALSE(set().settings);
    // The close object goes inactive at once, while the drop-down itself stays until its animation
    // ends.
    EXPECT_FALSE(set().close->activeSelf());
    Seconds(0.1f);
    // Caught mid-close, between 0.3 and 0.8, so that a restart from 0 or a jump to 1 would stand
    // out.
    const float half = dropDown().transform().localScale().y;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.8f);
    set().SettingsPanel(); // a second tap while it closes opens it again from there
    Frames(1);
    // With half at 0.5, one frame later the scale must lie between 0.4 and 0.6.
    EXPECT_NEAR(dropDown().transform().localScale().y, half, 0.1f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(dropDown().transform().localScale().y, 1);

    set().SettingsPanel();
    Seconds(0.5f);
    EXPECT_FALSE(dropDown().activeSelf()) << "the closing animation takes the drop-down away";
}

TEST_F(SettingsTest, BackOverThePauseClosesOnlyTheDropDown) {
    dd().go = true;
    pc().Go();
    Seconds(1);
    // The pause panel opens first and the drop-down second, so Back has two open layers to choose
    // between.
    scripts().pause->PausePanel();
    set().SettingsPanel();
    Seconds(0.5f);
    // The key is only queued here; the frame that follows lets the game handle it.
    engine.input().QueueKeyDown(Key::Escape);
    Frames(1);
    EXPECT_FALSE(set().settings);
    EXPECT_TRUE(scripts().panels->pausePanel->activeSelf());
    EXPECT_FALSE(pc().playing);
    Seconds(0.5f);
    EXPECT_FALSE(dropDown().activeSelf());
    // Time scale is still 0, so the closing animation has to finish without relying on scaled game
    // time.
    EXPECT_EQ(engine.time().timeScale(), 0);
}

} // namespace
