#pragma once
// AudioSource: a sound channel on a scene object. It plays one main clip (Play, optionally
// looping) and any number of overlapping one-shots (PlayOneShot); Stop ends them all.
// Playback runs in real time, unaffected by the time scale (see AudioSystem.h). A source plays only
// while it is active and enabled: disabling or destroying it stops its sounds.

#include "platform/audio/AudioBackend.h"
#include "platform/object/TypeBuilder.h"

namespace platform {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
    PLATFORM_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> clip;           // the main clip
    float volume = 1;                   // 0..1, applied to the main clip and to one-shots
    bool loop = false;                  // the main clip repeats; read when Play starts it
    bool mute = false;                  // sounds go on playing, silently
    bool playOnAwake = true;            // Play whenever the source becomes active and enabled
    bool ignoreListenerPause = false;   // keeps sounding while the listener is paused
    bool bypassListenerEffects = false; // not affected by the listener's low-pass filter

    // Starts the main clip from its beginning (restarting it if it plays) and lifts Pause.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are; UnPause lets them go on.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever already sounds, at `volume` × `volumeScale` (at most 1).
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);

    // The main clip or a one-shot is under way and the source is not paused by Pause. Muted
    // sources and sources held by the listener pause are still playing.
    bool isPlaying() const;
    bool paused() const { return paused_; }
    // Position of the main clip in seconds, 0 when it is not playing.
    float time() const;

    static void Describe(TypeBuilder<AudioSource>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The engine's audio service, or null (with a warning naming `what`) when the source cannot
    // play `sound` now: it is inactive or `sound` is not set.
    AudioSystem* Playable(const char* what, const AssetRef<AudioClip>& sound);

    AudioSystem* audio_ = nullptr; // set once the source has started a voice
    VoiceId main_ = 0;
    bool paused_ = false;
};

} // namespace platform
