// The sound cues of the main scene, the ambient loops, the low-pass under water and the music
// rotation, heard through the recording backend.
#include "core/Audio.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/time/Time.h"
#include "run/Underwater.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace platform;

namespace {

// Every test starts with the game booted, so the scene has already made sounds of its own. The
// tests therefore compare counts before and after, or look at the newest voice, and do not expect
// an empty recording.
class AudioTest : public GameTest {
protected:
    void SetUp() override { Boot(); }
    game::Audio& aud() { return *scripts().aud; }
    RecordingAudioBackend& recorded() {
        // A cast to a reference throws when the backend is of another type, so a wrong set-up ends
        // the test here and not at a null pointer later.
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend());
    }
};

// The whole cue table: operation, channel, clip, volume scale.
struct Cue {
    // The entries are pointers to members, not objects, so the table can be a constant built
    // before any game exists. Each test applies them to the running scene's Audio with `.*`.
    const char* name;
    void (game::Audio::*play)();
    Ref<AudioSource> game::Audio::*channel;
    game::Audio::Clip game::Audio::*clip;
    float volume;
};
const Cue kCues[] = {
    {"Bar", &game::Audio::Bar, &game::Audio::uiSounds, &game::Audio::bar, 1},
    {"ChestOpen", &game::Audio::ChestOpen, &game::Audio::uiSounds, &game::Audio::chestOpen, 1},
    {"ChestExplosion", &game::Audio::ChestExplosion, &game::Audio::uiSounds, &game::Audio::chestExplosion, 1},
    {"ChestPrize", &game::Audio::ChestPrize, &game::Audio::uiSounds, &game::Audio::chestPrize, 1},
    {"ChestJackpot", &game::Audio::ChestJackpot, &game::Audio::uiSounds, &game::Audio::chestJackpot, 1},
    {"Regulate", &game::Audio::Regulate, &game::Audio::uiSounds, &game::Audio::regulate, 0.3f},
    {"NewHighScore", &game::Audio::NewHighScore, &game::Audio::uiSounds, &game::Audio::newHighScore, 1},
    {"Buy", &game::Audio::Buy, &game::Audio::uiSounds, &game::Audio::buy, 0.8f},
    {"Need", &game::Audio::Need, &game::Audio::uiSounds, &game::Audio::need, 0.5f},
    {"NewPlayer", &game::Audio::NewPlayer, &game::Audio::uiSounds, &game::Audio::newPlayer, 1},
    {"Slide", &game::Audio::Slide, &game::Audio::uiSounds, &game::Audio::slide, 0.3f},
    {"UseBubble", &game::Audio::UseBubble, &game::Audio::uiSounds, &game::Audio::useBubble, 0.7f},
    {"UsePowerUp", &game::Audio::UsePowerUp, &game::Audio::uiSounds, &game::Audio::usePowerUp, 0.7f},
    {"PickPowerUp", &game::Audio::PickPowerUp, &game::Audio::uiSounds, &game::Audio::pickPowerUp, 0.5f},
    {"Coin", &game::Audio::Coin, &game::Audio::uiSounds, &game::Audio::coin, 0.2f},
    {"Letter", &game::Audio::Letter, &game::Audio::uiSounds, &game::Audio::letter, 1},
    {"Bottle", &game::Audio::Bottle, &game::Audio::uiSounds, &game::Audio::bottle, 0.5f},
    {"Chest", &game::Audio::Chest, &game::Audio::uiSounds, &game::Audio::chest, 0.6f},
    {"Bubbles", &game::Audio::Bubbles, &game::Audio::gameSounds, &game::Audio::bubbles, 1},
    {"Splash", &game::Audio::Splash, &game::Audio::gameSounds, &game::Audio::splash, 0.7f},
    {"Turn", &game::Audio::Turn, &game::Audio::gameSounds, &game::Audio::turn, 0.35f},
    {"FireExplosion", &game::Audio::FireExplosion, &game::Audio::gameSounds, &game::Audio::fireExplosion, 1},
    {"WaterExplosion", &game::Audio::WaterExplosion, &game::Audio::gameSounds, &game::Audio::waterExplosion,
     1},
    {"Whirlpool", &game::Audio::Whirlpool, &game::Audio::gameSounds, &game::Audio::whirlpool, 1},
    {"Island", &game::Audio::Island, &game::Audio::gameSounds, &game::Audio::island, 0.7f},
    {"Mud", &game::Audio::Mud, &game::Audio::gameSounds, &game::Audio::mud, 1},
    {"Lightning", &game::Audio::Lightning, &game::Audio::storm, &game::Audio::lightning, 1},
};

// Walks the table and plays each cue twice in a row, then reads from the recording what was heard.
// A new cue needs a row in the table to be covered here.
TEST_F(AudioTest, EveryCuePlaysItsOwnClipOnceOnItsChannelAtItsVolumeAndOverlaps) {
    std::set<std::string> clips;
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.name);
        const AudioSource& channel = *(aud().*cue.channel);
        const game::Audio::Clip& clip = aud().*cue.clip;
        ASSERT_TRUE(clip) << "the scene gives the cue a clip";
        // insert() gives false for a name that is already in the set, so two cues that share a
        // clip fail here.
        EXPECT_TRUE(clips.insert(clip->name).second) << "each cue has a sound of its own";
        const int before = recorded().Count(channel.gameObject().name(), clip->name);
        (aud().*cue.play)();
        (aud().*cue.play)();
        Frames(1);
        // Exactly two more voices: both calls must sound, and neither may be merged with the other
        // or dropped.
        EXPECT_EQ(recorded().Count(channel.gameObject().name(), clip->name), before + 2);
        const RecordedVoice& voice = *recorded().Last(channel.gameObject().name(), clip->name);
        EXPECT_TRUE(voice.oneShot);
        EXPECT_FALSE(voice.loop);
        // The cue's volume is a factor on the channel's own. On a channel set to 0.5, the coin's
        // 0.2 would have to be heard at 0.1.
        EXPECT_FLOAT_EQ(voice.volume, channel.volume * cue.volume);
        EXPECT_TRUE(voice.sounding) << "the second shot did not cut off the first";
        // The two shots have voice numbers that follow each other, so the number before the last
        // is the first shot. This holds only while no other sound starts between the two calls.
        EXPECT_TRUE(recorded().Find(voice.voice - 1)->sounding);
    }
}

TEST_F(AudioTest, AButtonClickIsAnyOfTheClicksAtFourFifths) {
    std::set<std::string> heard;
    // The click is picked at random, so many are needed to hear each clip. If there were five
    // equally likely clips, 60 clicks would miss one with a chance of about 5 * 0.8^60, less than
    // one in a hundred thousand.
    for (int i = 0; i < 60; ++i) {
        aud().Button();
        Frames(1);
        // Earlier clicks stay in the recording, so the newest voice of each clip is looked up and
        // only one started in the frame just run is taken as this click.
        const RecordedVoice* click = nullptr;
        for (const game::Audio::Clip& clip : aud().buttons)
            if (const RecordedVoice* voice = recorded().Last("UI", clip->name))
                if (voice->frame == recorded().frame() - 1)
                    click = voice;
        ASSERT_NE(click, nullptr);
        heard.insert(click->clip);
        EXPECT_FLOAT_EQ(click->volume, aud().uiSounds->volume * 0.8f);
    }
    std::set<std::string> buttons;
    for (const game::Audio::Clip& clip : aud().buttons)
        buttons.insert(clip->name);
    // With a single clip the comparison below would hold without showing any choice.
    EXPECT_GE(buttons.size(), 2u);
    EXPECT_EQ(heard, buttons);
}

TEST_F(AudioTest, TheAmbientStatesStartAndStopTheirLoops) {
    // Each loop has an animator layer of its own, so the layer number must go with the state
    // names. The channel's name serves for the clip too, as both are called the same.
    struct Case {
        const char* play;
        const char* stop;
        int layer;
        const char* channel;
    };
    for (const Case& c :
         {Case{"Chirping Play", "Chirping Stop", 0, "Chirping"}, Case{"Waves Play", "Waves Stop", 1, "Waves"},
          Case{"Storm Play", "Storm Stop", 2, "Storm"}}) {
        SCOPED_TRACE(c.channel);
        aud().anim->Play(c.play, c.layer, 0);
        Frames(2);
        const RecordedVoice* voice = recorded().Last(c.channel, c.channel);
        ASSERT_NE(voice, nullptr);
        EXPECT_TRUE(voice->loop);
        EXPECT_TRUE(voice->sounding);
        aud().anim->Play(c.stop, c.layer, 0);
        Frames(2);
        // A stopped voice stays in the recording with `sounding` off, so it can still be looked up
        // here.
        EXPECT_FALSE(recorded().Last(c.channel, c.channel)->sounding);
    }
}

TEST_F(AudioTest, UnderWaterTheLowPassIsOnAndTheMusicBypassesIt) {
    // Starts a track, so that there is a music voice to compare with the splash: one must pass
    // through the filter and the other around it.
    dd().NextMusic();
    scripts().uw->Black();
    aud().Splash();
    Frames(2);
    EXPECT_TRUE(engine.audio().lowPassOn());
    EXPECT_TRUE(recorded().Last("Game")->lowPass);
    EXPECT_TRUE(dd().music->bypassListenerEffects);
    EXPECT_FALSE(recorded().Last(dd().gameObject().name())->lowPass);
    scripts().uw->White();
    Frames(2);
    EXPECT_FALSE(engine.audio().lowPassOn());
    EXPECT_FALSE(recorded().Last("Game")->lowPass);
}

TEST_F(AudioTest, FifteenTracksPlayOnceEachBeforeANewCycle) {
    // Clearing the list makes the next call begin a full cycle. Otherwise the first fifteen calls
    // would run over from one cycle into the next, and a track could be heard twice.
    dd().playedMusics.clear(); // the scene's start played a track already
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        std::set<std::string> played;
        for (int i = 0; i < 15; ++i) {
            dd().NextMusic();
            ASSERT_TRUE(dd().music->clip);
            played.insert(dd().music->clip->name);
            EXPECT_TRUE(dd().music->isPlaying());
        }
        // Fifteen different names from fifteen calls mean that no track was repeated.
        EXPECT_EQ(played.size(), 15u);
        EXPECT_TRUE(dd().playedMusics.empty());
    }
    dd().NextMusic();
    // The list holds the tracks still to come in the cycle. The call finds it empty, fills it with
    // all fifteen and takes out the one it plays, which leaves 15 - 1 = 14.
    EXPECT_EQ(dd().playedMusics.size(), 14u) << "the sixteenth call starts a new cycle";
}

TEST_F(AudioTest, TheTotalsRollUpWithTheirCueOnlyWhileTheTotalsBarShows) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "totals bar shown" : "totals bar hidden");
        // Set by hand, since the bar decides only whether the cue is heard, not whether the totals
        // count.
        pc().overallBar->SetActive(shown);
        int before = recorded().Count("UI", "Regulate");
        dd().Regulate();
        EXPECT_EQ(dd().tRegulate, 0) << "the counting starts either way";
        Frames(1);
        EXPECT_EQ(recorded().Count("UI", "Regulate") - before, shown ? 1 : 0);
        // Lets the count that was started run on before the next pass starts another.
        Seconds(1);
    }
}

TEST_F(AudioTest, MusicPlayDoesNothingInAStormAndTheMusicReturnsWhenItIsLeft) {
    pc().storm = true;
    // Puts the music in its stopped state first, so that a MusicPlay that took effect in the storm
    // would show as a change of state.
    dd().MusicStop();
    dd().MusicPlay();
    EXPECT_EQ(dd().anim->CurrentStateName(1), "Music Stop");
    pc().storm = false;
    dd().MusicPlay();
    EXPECT_EQ(dd().anim->CurrentStateName(1), "Music Play");
    // The volume is moved by the animator over time, so it is read only after two seconds.
    Seconds(2);
    EXPECT_GT(dd().music->volume, 0.5f);
}

TEST_F(AudioTest, TheMusicGoesOnAtTimeScaleZeroAndThroughTheListenerPause) {
    // Both of the things that pausing a run does are set here: time scale zero and the listener's
    // pause. The stop and the return of the music must still finish within their two seconds.
    engine.time().SetTimeScale(0);
    engine.audio().SetListenerPaused(true);
    dd().MusicStop();
    Seconds(2);
    EXPECT_EQ(dd().music->volume, 0) << "the music controller runs on real time";
    dd().MusicPlay();
    Seconds(2);
    EXPECT_GT(dd().music->volume, 0.5f);
    // The volume alone would not show this: a voice can be at full volume and still be held by the
    // listener's pause.
    EXPECT_FALSE(recorded().Last(dd().gameObject().name())->paused);
}

} // namespace
