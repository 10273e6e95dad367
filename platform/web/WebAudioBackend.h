#pragma once
// WebAudioBackend: the browser's sound, an AudioBackend on Web Audio. A clip's 16-bit samples
// are copied once into an audio buffer of the page; a streamed clip (platform/audio/StreamedClip.h)
// is the page's own sound fetched in the background, and its voices stay silent until it has
// arrived, then play from its start. Each voice is a buffer source through a
// low-pass filter (bypassed while off) into a gain of its own, so voices overlap freely with
// their volume, mute and pause. While the page is hidden the whole audio context is
// suspended. Browsers start sound only after the player's first touch or key; voices started
// before that play from then on.

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <unordered_map>

namespace platform {

class WebAudioBackend final : public AudioBackend {
public:
    void StartVoice(VoiceId voice, const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(VoiceId voice, bool muted) override;
    void SetLowPass(VoiceId voice, bool on, float cutoffHz) override;
    void Update(float realSeconds) override {} // the page ends finished voices itself

private:
    struct Known {
        std::weak_ptr<const AudioClip> clip; // tells a clip from a later one at the same address
        int id = 0;
    };
    int ClipId(const std::shared_ptr<const AudioClip>& clip);

    std::unordered_map<const AudioClip*, Known> clips_;
};

} // namespace platform
