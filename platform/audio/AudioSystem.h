#pragma once
// AudioSystem: the engine's sound service. It owns the backend, the listener's state (the global
// pause and the low-pass filter) and every voice that AudioSources start, with its playback
// clock. Voices advance in real (unscaled) time: sound keeps its pace whatever the time scale,
// and only a pause holds it. The service is the one judge of when a clip has ended, so the
// game sees the same timing headless and on a device.
//
// Changes made during a frame (a start, a stop, a pause, a mute, a volume) take effect at the
// frame's end: the frame's real time is played with the state of the end of the frame before.
// A call made between frames counts as made in the next one.

#include "platform/audio/AudioBackend.h"
#include "platform/object/Ref.h"

#include <memory>
#include <vector>

namespace platform {

class AudioSource;
class LowPassFilter;

class AudioSystem {
public:
    // Starts with the headless RecordingAudioBackend.
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // --- backend -----------------------------------------------------------------------
    AudioBackend& backend() { return *backend_; }
    // Installs another backend (at start-up); voices already playing are stopped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // --- listener ----------------------------------------------------------------------
    // While set, every source that does not ignore the listener pause is held: its voices
    // stop advancing and are silent, and voices it starts begin held. Lifting the pause
    // lets them go on from where they were.
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
    // While set (the game is suspended under an advertisement), every voice is held, also
    // those of sources that ignore the listener pause.
    bool suspended() const { return suspended_; }
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    // The listener's low-pass: on while any LowPassFilter is active and enabled; with several,
    // the lowest cutoff (Hz) holds. It reaches sources that do not bypass listener effects.
    bool lowPassOn() const;
    float lowPassCutoff() const; // Hz; 0 while off

    // --- voices (used by AudioSource) ------------------------------------------------
    // Starts `clip` on `source` at the source's volume × `volumeScale`; returns its voice.
    VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool loop,
                  bool oneShot);
    void Stop(VoiceId voice);
    void StopAll(const AudioSource& source);
    // True while `source` has a voice that has not ended or been stopped.
    bool HasVoices(const AudioSource& source) const;
    // Playback position of a voice in seconds (within the clip, also when looping), 0 once gone.
    float Position(VoiceId voice) const;
    size_t voiceCount() const { return voices_.size(); }

    // --- filters (used by LowPassFilter) -------------------------------------------
    void AddFilter(LowPassFilter& filter);
    void RemoveFilter(const LowPassFilter& filter);

    // Once per frame, last in it: advances the voices by `realSeconds`, ends the finished
    // ones, drops those of destroyed sources, hands the frame's changes to the backend, then
    // updates the backend.
    void Update(float realSeconds);

private:
    // What the backend should be doing with a voice.
    struct Mix {
        float volume = 1;
        bool muted = false;
        bool paused = false;
        bool lowPass = false;
        float cutoffHz = 0;
    };
    struct Voice {
        VoiceId id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        bool loop = false;
        double position = 0; // seconds
        bool fresh = true;   // started since the last Update
        Mix sent;            // last state handed to the backend
    };
    Mix MixFor(const AudioSource& source, float volumeScale) const;
    void Send(Voice& voice, const Mix& mix);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Ref<LowPassFilter>> filters_;
    VoiceId nextVoice_ = 1;
    bool listenerPaused_ = false;
    bool suspended_ = false;
};

} // namespace platform
