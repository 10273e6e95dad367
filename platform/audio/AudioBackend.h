#pragma once
// AudioBackend: what a mixer (desktop, web, or the headless recorder) does for the engine.
// The Audio service decides what plays and keeps every voice's playback clock; a backend only
// makes it heard. A voice is one clip playing once or looping; ids come from the service and
// are never reused. Calls about a voice the backend no longer knows (it finished on its own,
// or was stopped) are ignored.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioClip;

using VoiceId = std::uint32_t; // 0 is never a voice

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip; // never null
    std::string source;                    // name of the source's object, for logs
    float volume = 1;                      // 0..1: the source's volume × the one-shot's scale
    bool loop = false;
    bool oneShot = false;  // a PlayOneShot voice, not the source's main clip
    bool muted = false;    // plays on, but silently
    bool paused = false;   // held at its start until resumed
    bool lowPass = false;  // through the listener's low-pass filter
    float cutoffHz = 5000; // the filter's cutoff frequency while lowPass is set
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a voice at the beginning of its clip (held there if `start.paused`).
    virtual void StartVoice(VoiceId voice, const VoiceStart& start) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0; // 0..1
    virtual void SetMuted(VoiceId voice, bool muted) = 0;
    // Switches the low-pass filter of a voice that does not bypass the listener's effects.
    virtual void SetLowPass(VoiceId voice, bool on, float cutoffHz) = 0;
    // Once per frame, after the frame's changes, with the frame's real duration in seconds.
    virtual void Update(float realSeconds) = 0;
    // Whether it needs the clips' samples; clips loaded while it is the backend keep only their
    // format and length when not.
    virtual bool playsSamples() const { return true; }
};

} // namespace platform
