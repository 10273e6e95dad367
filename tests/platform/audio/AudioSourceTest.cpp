/*
 * Checks how audio sources turn play, pause, mute, volume, filter and lifetime changes into
 * voices. The fixture steps a test engine in frames of fixed length, and the tests compare what a
 * source says of itself (isPlaying, time) with what the recording backend noted for its voices.
 * Expected positions are whole numbers of frames, so adding or removing a Frames call shifts every
 * later number in that test. The last test drives the recording backend alone, without an engine.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/object/World.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace platform;

namespace {

// A power of two, so that clip positions add up exactly.
constexpr float kFrame = 1.0f / 64;

// Builds a silent mono clip in memory. At 6400 samples a second one engine frame of 1/64 s covers
// exactly 100 samples, so the 0.5 s clip is 3200 samples and ends on a frame boundary, after 32
// frames.
AssetRef<AudioClip> MakeClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "sounds/" + name;
    clip->sampleRate = 6400;
    clip->channels = 1;
    clip->frames = static_cast<std::int64_t>(seconds * 6400);
    clip->samples.assign(static_cast<size_t>(clip->frames), 0);
    return clip;
}

class AudioTest : public ::testing::Test {
protected:
    // The engine has to stay first: the members below are initialized from it, in the order they
    // are declared.
    TestEngine engine;
    World& world = engine.world();
    AudioSystem& audio = engine.audio();
    // The cast is to a reference, so an engine with another kind of backend throws here instead of
    // leaving a null to be used later.
    RecordingAudioBackend& rec = dynamic_cast<RecordingAudioBackend&>(engine.audio().backend());
    AssetRef<AudioClip> coin = MakeClip("Coin", 0.5f);
    AssetRef<AudioClip> loop = MakeClip("Waves", 1.0f);

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    AudioSource* Source(const std::string& name) {
        return world.CreateObject(name)->AddComponent<AudioSource>();
    }
    // Sets the fields before Play, so the voice starts with them. It runs no frame itself: after a
    // following Frames(8) the source stands at 7 frames.
    AudioSource* Looping(const std::string& name, bool bypassEffects = false) {
        AudioSource* s = Source(name);
        s->clip = loop;
        s->loop = true;
        s->bypassListenerEffects = bypassEffects;
        s->Play();
        return s;
    }
};

// Timing rule used below: a voice started between frames begins to advance with the second
// frame after it, and a change counts from the frame after the one it was made in.

TEST_F(AudioTest, ListenerPauseHoldsNormalSourcesAndNotThoseThatIgnoreIt) {
    AudioSource* game = Source("gameSounds");
    AudioSource* ui = Source("uiSounds");
    ui->ignoreListenerPause = true;
    AudioSource* waves = Looping("waves");
    Frames(8);
    EXPECT_FLOAT_EQ(waves->time(), 7 * kFrame);

    // From here the waves play one more frame in their old state, going from 7 to 8 frames, and
    // then hold.
    audio.SetListenerPaused(true);
    game->PlayOneShot(coin, 0.7f);
    ui->PlayOneShot(coin, 0.2f);
    Frames(16);
    const RecordedVoice* g = rec.Last("gameSounds", "Coin");
    const RecordedVoice* u = rec.Last("uiSounds", "Coin");
    const RecordedVoice* w = rec.Last("waves");
    ASSERT_TRUE(g && u && w);
    // A one-shot played during the pause is not dropped: its voice starts held at position zero,
    // with its volume already set.
    EXPECT_EQ(g->atStart, Audibility::Paused);
    EXPECT_FLOAT_EQ(g->volume, 0.7f);
    EXPECT_TRUE(g->sounding && g->paused);
    EXPECT_EQ(g->heardSeconds, 0);
    EXPECT_TRUE(game->isPlaying()); // held, not stopped
    EXPECT_TRUE(u->heard() && u->oneShot);
    EXPECT_FLOAT_EQ(u->volume, 0.2f);
    EXPECT_DOUBLE_EQ(u->heardSeconds, 15 * kFrame);
    EXPECT_TRUE(w->paused);
    EXPECT_FLOAT_EQ(waves->time(), 8 * kFrame); // stood still since the pause

    // Lifted, the held one-shot plays from its start to its end.
    audio.SetListenerPaused(false);
    // The first of these 40 frames still plays in the paused state, so 39 advance. That is enough
    // for the 32 frames of the held coin, and it takes the waves from 8 to 47.
    Frames(40);
    EXPECT_FALSE(g->sounding);
    EXPECT_DOUBLE_EQ(g->heardSeconds, 0.5);
    EXPECT_DOUBLE_EQ(u->heardSeconds, 0.5);
    EXPECT_FALSE(game->isPlaying());
    EXPECT_FALSE(w->paused);
    EXPECT_FLOAT_EQ(waves->time(), 47 * kFrame);
}

TEST_F(AudioTest, OneShotsOverlapAndEachEndsAfterItsLength) {
    AudioSource* ui = Source("uiSounds");
    ui->volume = 0.8f;
    const float scales[] = {1, 0.5f, 0.25f};
    for (float scale : scales) {
        ui->PlayOneShot(coin, scale);
        Frames(8);
    }
    ASSERT_EQ(rec.Count("uiSounds", "Coin"), 3);
    // Only 24 frames have run, and the earliest shot lasts until frame 33, so all three overlap.
    EXPECT_EQ(rec.soundingCount(), 3u);
    std::vector<const RecordedVoice*> shots;
    for (const RecordedVoice& r : rec.log())
        shots.push_back(&r);
    // A shot's volume is the source's volume times its scale: 0.8 * 0.5 gives 0.4 for the second.
    EXPECT_FLOAT_EQ(shots[0]->volume, 0.8f);
    EXPECT_FLOAT_EQ(shots[1]->volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[2]->volume, 0.2f);
    EXPECT_EQ(shots[1]->frame, 9); // started between frames 8 and 9: counted in 9
    EXPECT_DOUBLE_EQ(shots[1]->time, 8 * kFrame);

    std::vector<long> endFrames(3, 0);
    // The limit of 100 frames keeps the test from hanging if a shot never ends.
    while (ui->isPlaying() && engine.time().frameCount() < 100) {
        Frames(1);
        // Notes the first frame in which each shot is seen to have ended. Zero can mean "not yet",
        // since frames have already run by now.
        for (int i = 0; i < 3; ++i)
            if (!shots[i]->sounding && endFrames[i] == 0)
                endFrames[i] = engine.time().frameCount();
    }
    // Started before frames 1, 9 and 17; each lasts 32 frames after its first.
    EXPECT_EQ(endFrames, (std::vector<long>{33, 41, 49}));
    // The loop left in the very frame the last shot ended, so isPlaying turns false without a
    // frame's delay.
    EXPECT_EQ(engine.time().frameCount(), 49);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioTest, StopEndsTheMainClipAndEveryOneShot) {
    AudioSource* s = Looping("gameSounds");
    s->PlayOneShot(coin);
    s->PlayOneShot(coin);
    Frames(4);
    ASSERT_EQ(rec.soundingCount(), 3u);
    // No frame runs between Stop and the checks: the voices must end inside the call.
    s->Stop();
    EXPECT_EQ(rec.soundingCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    for (const RecordedVoice& r : rec.log())
        EXPECT_FALSE(r.sounding);
}

TEST_F(AudioTest, MutedSourcesPlayOnSilently) {
    AudioSource* music = Source("music");
    // 2 s are 128 frames, far more than this test runs, so the position never wraps and can be
    // compared directly.
    music->clip = MakeClip("music_1", 2.0f);
    music->loop = true;
    music->Play();
    AudioSource* ui = Source("uiSounds");
    ui->mute = true;
    ui->PlayOneShot(coin, 0.6f);
    Frames(8);
    const RecordedVoice* c = rec.Last("uiSounds", "Coin");
    const RecordedVoice* m = rec.Last("music");
    ASSERT_TRUE(c && m);
    // Muting does not refuse the shot or change its volume; the voice runs with a separate muted
    // state.
    EXPECT_EQ(c->atStart, Audibility::Muted);
    EXPECT_FLOAT_EQ(c->volume, 0.6f);
    EXPECT_TRUE(ui->isPlaying());

    music->mute = true;
    Frames(16);
    EXPECT_TRUE(m->muted);
    EXPECT_FLOAT_EQ(music->time(), 23 * kFrame); // the music goes on under the mute
    music->mute = false;
    Frames(8);
    EXPECT_FALSE(m->muted);
    EXPECT_FLOAT_EQ(music->time(), 31 * kFrame);
    // 7 frames before the mute, one more in the old state after it, none while muted, and 7 after
    // the first frame that follows the unmute: 15 in all.
    EXPECT_DOUBLE_EQ(m->heardSeconds, 15 * kFrame);

    // The muted one-shot still ends on time, never heard.
    EXPECT_TRUE(c->sounding);
    // The coin has advanced 31 frames in the 32 run so far; this one is its 32nd and last.
    Frames(1);
    EXPECT_FALSE(c->sounding);
    EXPECT_FALSE(ui->isPlaying());
    EXPECT_EQ(c->heardSeconds, 0);
}

// A voice faded to silence plays on unmuted: heard, but not audible until its volume rises.
TEST_F(AudioTest, AudibleSecondsLeaveOutTheTimeAtVolumeZero) {
    AudioSource* music = Looping("music");
    Frames(8);
    music->volume = 0;
    Frames(16);
    music->volume = 0.5f;
    Frames(8);
    const RecordedVoice* m = rec.Last("music");
    ASSERT_TRUE(m);
    // All 32 frames but the first: volume 0, unlike mute, does not stop the heard time.
    EXPECT_DOUBLE_EQ(m->heardSeconds, 31 * kFrame);
    // A frame plays with the state of the frame before: 7 frames heard, then the frame of the
    // fade still at its old volume, none at 0, and 7 after the rise.
    EXPECT_DOUBLE_EQ(m->audibleSeconds, 15 * kFrame);
}

TEST_F(AudioTest, MainClipEndsByItselfInRealTimeUnlessLooping) {
    struct Case {
        float timeScale;
        bool loop;
    };
    // Time scales 0 and 2.5 must give the same positions as 1, because sources advance in real
    // time.
    const Case cases[] = {{1, false}, {0, false}, {2.5f, false}, {1, true}, {0, true}};
    for (const Case& c : cases) {
        engine.time().SetTimeScale(c.timeScale);
        AudioSource* s = Source("src");
        s->clip = coin;
        s->loop = c.loop;
        s->Play();
        Frames(32);
        EXPECT_TRUE(s->isPlaying()) << c.timeScale << " " << c.loop;
        EXPECT_FLOAT_EQ(s->time(), 31 * kFrame) << c.timeScale << " " << c.loop;
        // The 33rd frame brings the advance to 32 frames, the clip's whole 0.5 s.
        Frames(1);
        EXPECT_EQ(s->isPlaying(), c.loop) << c.timeScale << " " << c.loop;
        EXPECT_EQ(rec.Last("src")->sounding, c.loop);
        Frames(67); // 99 frames of advance in all: 1.546875 s into a 0.5 s loop
        EXPECT_EQ(s->isPlaying(), c.loop);
        // 99 frames less three loops of 32 leave 3; a source that has ended reads 0.
        EXPECT_FLOAT_EQ(s->time(), c.loop ? 3 * kFrame : 0) << c.timeScale;
        world.DestroyImmediate(&s->gameObject());
    }
}

TEST_F(AudioTest, PauseHoldsTheSourceAndPlayRestartsIt) {
    AudioSource* s = Looping("waves");
    Frames(8);
    s->Pause();
    s->PlayOneShot(coin);
    Frames(8);
    // Unlike under a listener pause, a source paused by itself says it is not playing, although
    // its voice is kept.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 8 * kFrame);
    EXPECT_TRUE(rec.Last("waves", "Waves")->paused);
    EXPECT_EQ(rec.Last("waves", "Coin")->atStart, Audibility::Paused);
    s->UnPause();
    Frames(8);
    EXPECT_TRUE(s->isPlaying());
    // One frame in the old state after Pause makes 8; after UnPause 7 of the 8 frames advance,
    // giving 15.
    EXPECT_FLOAT_EQ(s->time(), 15 * kFrame);
    EXPECT_FALSE(rec.Last("waves", "Coin")->paused);

    // Taken before Play, because Last would then find the new voice. The old record has to stay
    // valid while another is added.
    const RecordedVoice* first = rec.Last("waves", "Waves");
    s->Play();
    Frames(1);
    EXPECT_FALSE(first->sounding);
    EXPECT_EQ(rec.Count("waves", "Waves"), 2);
    EXPECT_EQ(s->time(), 0);
    EXPECT_TRUE(rec.Last("waves", "Coin")->sounding); // Play leaves one-shots alone
}

TEST_F(AudioTest, LowPassReachesEffectSourcesButNotThoseThatBypassIt) {
    auto* lpf = world.CreateObject("Audio")->AddComponent<LowPassFilter>();
    lpf->cutoffFrequency = 800;
    // Disabled at first, so that the change to enabled can be seen on voices that are already
    // playing.
    lpf->SetEnabled(false);
    Looping("gameSounds");
    Looping("music", true);
    Frames(2);
    const RecordedVoice* sea = rec.Last("gameSounds");
    const RecordedVoice* music = rec.Last("music");
    EXPECT_FALSE(audio.lowPassOn());
    EXPECT_FALSE(sea->lowPass);

    lpf->SetEnabled(true);
    // The system knows of the filter at once, but playing voices take it over only with the next
    // frame.
    EXPECT_TRUE(audio.lowPassOn());
    EXPECT_FLOAT_EQ(audio.lowPassCutoff(), 800);
    Frames(1);
    EXPECT_TRUE(sea->lowPass);
    EXPECT_FLOAT_EQ(sea->cutoffHz, 800);
    EXPECT_FALSE(music->lowPass);
    // A voice started while the filter is on has it from its start, with no frame in between. The
    // earlier pointer still refers to the looping voice, not to this shot.
    world.Find("gameSounds")->GetComponent<AudioSource>()->PlayOneShot(coin);
    EXPECT_TRUE(rec.Last("gameSounds", "Coin")->lowPass);

    // With two filters the lower cutoff holds.
    auto* deeper = world.CreateObject("Deeper")->AddComponent<LowPassFilter>();
    deeper->cutoffFrequency = 500;
    Frames(1);
    EXPECT_FLOAT_EQ(sea->cutoffHz, 500);
    world.Destroy(&deeper->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(sea->cutoffHz, 800);

    lpf->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(audio.lowPassOn());
    EXPECT_FALSE(sea->lowPass);
    EXPECT_FALSE(music->lowPass);
}

TEST_F(AudioTest, SourcesThatGoAwayStopTheirVoices) {
    // The actions capture nothing, so plain function pointers can hold them.
    struct Case {
        const char* how;
        void (*act)(World&, AudioSource&);
    };
    const Case cases[] = {
        {"destroy object", [](World& w, AudioSource& s) { w.Destroy(&s.gameObject()); }},
        {"destroy parent",
         [](World& w, AudioSource& s) { w.Destroy(&s.transform().parent()->gameObject()); }},
        {"destroy component", [](World& w, AudioSource& s) { w.Destroy(&s); }},
        {"destroy immediate", [](World& w, AudioSource& s) { w.DestroyImmediate(&s.gameObject()); }},
        {"deactivate", [](World&, AudioSource& s) { s.gameObject().SetActive(false); }},
        {"disable", [](World&, AudioSource& s) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        GameObject* parent = world.CreateObject("parent");
        // Some cases destroy the parent and some leave it. The Ref reads null once it is gone,
        // which makes the cleanup below possible without touching a dead pointer.
        Ref<GameObject> parentRef = parent;
        GameObject* object = world.CreateObject("channel", &parent->transform());
        auto* s = object->AddComponent<AudioSource>();
        s->clip = loop;
        s->loop = true;
        s->Play();
        // Each case has a main voice and a one-shot, since both have to end with the source.
        s->PlayOneShot(coin);
        Frames(2);
        ASSERT_EQ(rec.soundingCount(), 2u) << c.how;
        c.act(world, *s);
        // A frame runs before the checks, so a change that is carried out only during the frame
        // counts too.
        Frames(1);
        EXPECT_EQ(rec.soundingCount(), 0u) << c.how;
        EXPECT_EQ(audio.voiceCount(), 0u) << c.how;
        if (GameObject* left = parentRef.Get())
            world.DestroyImmediate(left);
    }
}

TEST_F(AudioTest, AnInactiveSourceStaysSilent) {
    std::vector<std::string> warnings;
    engine.log().Subscribe([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Warning)
            warnings.push_back(m);
    });
    AudioSource* s = Source("uiSounds");
    s->SetEnabled(false);
    s->PlayOneShot(coin);
    s->clip = coin;
    s->Play();
    Frames(1);
    EXPECT_EQ(rec.log().size(), 0u);
    EXPECT_FALSE(s->isPlaying());
    // One warning for each refused call, PlayOneShot and Play. The empty log shows that no voice
    // was started, not even a muted one.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenTheSourceComesAlive) {
    for (bool playOnAwake : {true, false}) {
        GameObject* object = world.CreateObject("chirping");
        // Inactive before the source is added, so that the clip and flags are set by the time it
        // comes alive.
        object->SetActive(false);
        auto* s = object->AddComponent<AudioSource>();
        s->clip = loop;
        s->loop = true;
        s->playOnAwake = playOnAwake;
        EXPECT_FALSE(s->isPlaying());
        object->SetActive(true);
        EXPECT_EQ(s->isPlaying(), playOnAwake);
        object->SetActive(false);
        EXPECT_FALSE(s->isPlaying());
        world.DestroyImmediate(object);
    }
    // One start over both passes: setting the clip and activating the object do not play it when
    // playOnAwake is false.
    EXPECT_EQ(rec.Count("chirping"), 1);
}

TEST_F(AudioTest, ReflectedFieldsAndOperationsDriveTheSource) {
    AudioSource* s = Source("uiSounds");
    const TypeInfo& type = AudioSource::StaticType();
    std::string error;
    // Loaded by the resource layer from the game's own sounds.
    ASSERT_TRUE(type.FindField("clip")->set(*s, Value::AssetPath("Coin"), error)) << error;
    EXPECT_EQ(type.FindField("clip")->get(*s).s, "Coin");
    ASSERT_TRUE(type.FindField("volume")->set(*s, Value::Float(0.3f), error)) << error;
    ASSERT_TRUE(type.FindField("ignoreListenerPause")->set(*s, Value::Bool(true), error)) << error;
    // Play takes no argument, so an empty Value is passed.
    ASSERT_TRUE(type.FindOperation("Play")->invoke(*s, Value{}, error)) << error;
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(rec.Last("uiSounds", "Coin")->volume, 0.3f);

    // A clone copies the fields and, playing on awake, starts its own clip.
    GameObject* copy = world.Instantiate(s->gameObject());
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->ignoreListenerPause);
    // The clone's voice is recorded under the same source name, so both starts count here.
    EXPECT_EQ(rec.Count("uiSounds", "Coin"), 2);

    ASSERT_TRUE(type.FindOperation("Stop")->invoke(*s, Value{}, error)) << error;
    EXPECT_FALSE(s->isPlaying());
    // The two sources own separate voices: stopping the original leaves the clone's alone.
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
}

TEST(RecordingAudioBackend, KeepsTheLatestVoicesAndStillTracksOlderOnes) {
    RecordingAudioBackend backend;
    VoiceStart start;
    start.clip = MakeClip("Coin", 1);
    start.source = "uiSounds";
    // Ten more than the log holds, so voices 1 to 10 drop out and 11 becomes the oldest record.
    const VoiceId total = RecordingAudioBackend::kLogLimit + 10;
    for (VoiceId id = 1; id <= total; ++id)
        backend.StartVoice(id, start);
    EXPECT_EQ(backend.log().size(), RecordingAudioBackend::kLogLimit);
    EXPECT_EQ(backend.log().front().voice, 11u);
    EXPECT_EQ(backend.Find(1), nullptr);
    backend.StopVoice(1); // out of the log, still known as sounding
    backend.StopVoice(total);
    backend.SetPaused(2, true);
    backend.Update(0.25f);
    // Only voices 1 and total were stopped. The paused voice 2 still counts as sounding, and no
    // voice reaches the end of its 1 s clip.
    EXPECT_EQ(backend.soundingCount(), total - 2);
    EXPECT_FALSE(backend.Find(total)->sounding);
    EXPECT_EQ(backend.Find(total)->heardSeconds, 0); // started and stopped before any Update
    backend.Update(0.25f);
    // The first Update after a start does not advance a voice, so two of them give 0.25 s, not
    // 0.5.
    EXPECT_DOUBLE_EQ(backend.Find(total - 1)->heardSeconds, 0.25);
    // Count looks only at the records kept in the log, not at every voice ever started.
    EXPECT_EQ(backend.Count("uiSounds", "Coin"), int(RecordingAudioBackend::kLogLimit));
    // The frame number is that of the frame to come: 1 before any Update and 3 after two.
    EXPECT_EQ(backend.frame(), 3);
}

} // namespace
