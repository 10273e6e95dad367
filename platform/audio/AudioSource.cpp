/*
 * Starts and stops an object's sounds through the AudioSystem, which holds the voices and their
 * clocks. Play and PlayOneShot first pass Playable, which remembers the service in audio_; until
 * then Stop, isPlaying and time treat the source as silent. Volume, mute and pause are plain state
 * that the system reads when a voice starts and at each Update.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Services.h"
#include "platform/object/World.h"
#include "platform/system/Log.h"

namespace platform {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.PLATFORM_FIELD(clip)
        .PLATFORM_FIELD(volume)
        .PLATFORM_FIELD(loop)
        .PLATFORM_FIELD(mute)
        .PLATFORM_FIELD(playOnAwake)
        .PLATFORM_FIELD(ignoreListenerPause)
        .PLATFORM_FIELD(bypassListenerEffects)
        .PLATFORM_OPERATION(Play)
        .PLATFORM_OPERATION(Stop)
        .PLATFORM_OPERATION(Pause)
        .PLATFORM_OPERATION(UnPause);
}

PLATFORM_REGISTER(AudioSource)

AudioSystem* AudioSource::Playable(const char* what, const AssetRef<AudioClip>& sound) {
    // Only a live world has an engine; objects of an inert one are never active.
    if (!gameObject().world().live())
        return nullptr;
    if (!isActiveAndEnabled()) {
        services().Get<Log>().Warning(std::string(what) + " on the inactive AudioSource of \"" +
                                      gameObject().name() + "\"");
        return nullptr;
    }
    if (!sound) {
        services().Get<Log>().Warning(std::string(what) + " on the AudioSource of \"" + gameObject().name() +
                                      "\" without a clip");
        return nullptr;
    }
    audio_ = &services().Get<AudioSystem>();
    return audio_;
}

void AudioSource::Play() {
    AudioSystem* audio = Playable("Play", clip);
    if (!audio)
        return;
    // Ends the old main voice and leaves the one-shots sounding. An id of 0 or of a finished voice
    // matches nothing, so a first Play needs no check.
    audio->Stop(main_);
    // Must come before Start, which reads paused() for the voice's first state and would otherwise
    // begin it held.
    paused_ = false;
    main_ = audio->Start(*this, clip, 1, loop, false);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* audio = Playable("PlayOneShot", oneShot);
    if (!audio)
        return;
    // The id is dropped: one-shots are later found by their source. Pause is not lifted, so on a
    // paused source the one-shot begins held.
    audio->Start(*this, oneShot, volumeScale, false, true);
}

void AudioSource::Stop() {
    if (audio_)
        audio_->StopAll(*this);
    main_ = 0;
}

void AudioSource::Pause() {
    // Sets the flag alone; the backend hears of it at the next AudioSystem::Update.
    paused_ = true;
}
void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && audio_ && audio_->HasVoices(*this);
}

float AudioSource::time() const {
    // main_ may outlast its voice; Position answers 0 for an id it no longer finds.
    return audio_ ? audio_->Position(main_) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Cleared so that a source enabled again does not begin its sounds held.
    paused_ = false;
}

} // namespace platform
