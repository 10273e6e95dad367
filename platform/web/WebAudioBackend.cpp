/*
 * Passes the engine's voice calls on to the page's Web Audio functions under the engine's own
 * voice ids. StartVoice first gets the page's id for the clip from ClipId, which hands the sound
 * over on first use and remembers it in clips_; the remaining calls go straight through.
 */
#include "platform/web/WebAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/StreamedClip.h"
#include "platform/web/WebBridge.h"

namespace platform {

int WebAudioBackend::ClipId(const std::shared_ptr<const AudioClip>& clip) {
    Known& known = clips_[clip.get()];
    // The address alone does not identify a clip, since a new one may reuse a freed address. The
    // weak pointer shows this without keeping the clip alive.
    if (known.id == 0 || known.clip.expired() || known.clip.lock() != clip) {
        known.clip = clip;
        if (const auto* streamed = dynamic_cast<const StreamedClip*>(clip.get()))
            known.id = web_audio_stream(streamed->url.c_str());
        else if (!clip->samples.empty())
            known.id = web_audio_clip(clip->samples.data(), static_cast<int>(clip->frames), clip->channels,
                                      clip->sampleRate);
    }
    return known.id;
}

void WebAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
    // A streamed clip needs a positive frame count here too, although its sound comes from the
    // page.
    if (!start.clip || start.clip->frames <= 0)
        return;
    const int clip = ClipId(start.clip);
    if (clip == 0)
        return; // a clip read without its samples
    web_voice_start(voice, clip, start.volume, start.loop, start.muted, start.paused, start.lowPass,
                    start.cutoffHz);
}

void WebAudioBackend::StopVoice(VoiceId voice) {
    web_voice_stop(voice);
}

void WebAudioBackend::SetPaused(VoiceId voice, bool paused) {
    web_voice_paused(voice, paused);
}

void WebAudioBackend::SetVolume(VoiceId voice, float volume) {
    web_voice_volume(voice, volume);
}

void WebAudioBackend::SetMuted(VoiceId voice, bool muted) {
    web_voice_muted(voice, muted);
}

void WebAudioBackend::SetLowPass(VoiceId voice, bool on, float cutoffHz) {
    web_voice_low_pass(voice, on, cutoffHz);
}

} // namespace platform
