/*
 * Keeps the list of voices, each with its own clock, and tells the backend what to do with them.
 * MixFor works out a voice's wanted state from its source and the listener; Start hands it over
 * whole, and Update later passes on the differences through Send. Starts and stops therefore reach
 * the backend at once, while changes of volume, mute, pause and filter wait for Update. Sources
 * and filters are held by Ref, so those that are gone can be noticed and dropped or skipped.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/object/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kMinCutoff = 10;    // Hz
constexpr float kMaxCutoff = 22000; // Hz
} // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {
    voices_.reserve(64); // room for what a scene sounds at once, so play does not grow the lists
    filters_.reserve(16);
}

AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_)
        backend_->StopVoice(v.id);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        return;
    // Stopped on the old backend while it still exists; the new one has not heard of these ids.
    // nextVoice_ runs on, so an old id still held by a source finds no voice instead of someone
    // else's.
    for (const Voice& v : voices_)
        backend_->StopVoice(v.id);
    voices_.clear();
    backend_ = std::move(backend);
}

bool AudioSystem::lowPassOn() const {
    return std::any_of(filters_.begin(), filters_.end(), [](const Ref<LowPassFilter>& f) { return bool(f); });
}

float AudioSystem::lowPassCutoff() const {
    float cutoff = 0;
    for (const Ref<LowPassFilter>& f : filters_)
        if (f) {
            float c = std::clamp(f->cutoffFrequency, kMinCutoff, kMaxCutoff);
            // Zero means no filter so far, which cannot clash with a real cutoff because the clamp
            // keeps those at 10 or more. Filters at 5000 and 800 give 800.
            cutoff = cutoff == 0 ? c : std::min(cutoff, c);
        }
    return cutoff;
}

void AudioSystem::AddFilter(LowPassFilter& filter) {
    // Removing first keeps a filter listed once however often it is added, and sweeps out empty
    // references.
    RemoveFilter(filter);
    filters_.emplace_back(&filter);
}

void AudioSystem::RemoveFilter(const LowPassFilter& filter) {
    std::erase_if(filters_, [&](const Ref<LowPassFilter>& f) { return !f || f.Id() == filter.Id(); });
}

AudioSystem::Mix AudioSystem::MixFor(const AudioSource& source, float volumeScale) const {
    Mix mix;
    // The source's volume is limited before scaling and the product after it: 0.5 at scale 3 gives
    // 1, and a negative scale gives silence.
    mix.volume = std::clamp(std::clamp(source.volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f), 0.0f, 1.0f);
    mix.muted = source.mute;
    mix.paused = suspended_ || source.paused() || (listenerPaused_ && !source.ignoreListenerPause);
    // For a bypassing source the filter fields keep their defaults, off and 0, so a moving cutoff
    // causes no calls for its voices.
    if (!source.bypassListenerEffects) {
        mix.cutoffHz = lowPassCutoff();
        mix.lowPass = mix.cutoffHz > 0;
    }
    return mix;
}

VoiceId AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                           bool loop, bool oneShot) {
    Voice& v = voices_.emplace_back();
    v.id = nextVoice_++;
    v.source = &source;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.loop = loop;
    // Recorded as already sent, since StartVoice carries the same values; the next Send then
    // passes on just what has changed since.
    v.sent = MixFor(source, volumeScale);
    VoiceStart start;
    start.clip = v.clip;
    start.source = source.gameObject().name();
    start.volume = v.sent.volume;
    start.loop = loop;
    start.oneShot = oneShot;
    start.muted = v.sent.muted;
    start.paused = v.sent.paused;
    start.lowPass = v.sent.lowPass;
    start.cutoffHz = v.sent.cutoffHz;
    backend_->StartVoice(v.id, start);
    return v.id;
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end())
        return;
    backend_->StopVoice(voice);
    voices_.erase(it);
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.Id() != source.Id())
            return false;
        backend_->StopVoice(v.id);
        return true;
    });
}

bool AudioSystem::HasVoices(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.Id() == source.Id(); });
}

float AudioSystem::Position(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice)
            return static_cast<float>(v.position);
    return 0;
}

void AudioSystem::Send(Voice& v, const Mix& mix) {
    if (mix.volume != v.sent.volume)
        backend_->SetVolume(v.id, mix.volume);
    if (mix.muted != v.sent.muted)
        backend_->SetMuted(v.id, mix.muted);
    if (mix.paused != v.sent.paused)
        backend_->SetPaused(v.id, mix.paused);
    // The switch and the cutoff travel in one call, so a change of either resends both.
    if (mix.lowPass != v.sent.lowPass || mix.cutoffHz != v.sent.cutoffHz)
        backend_->SetLowPass(v.id, mix.lowPass, mix.cutoffHz);
    v.sent = mix;
}

void AudioSystem::Update(float realSeconds) {
    // For each voice the clock moves first, under the old state, and the new mix is sent after. A
    // voice started since the last Update stays at position 0 this time, as none of the elapsed
    // time was its own.
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* source = v.source.Get();
        if (!source) {
            backend_->StopVoice(v.id);
            return true;
        }
        // The frame's real time was played with the state sent at the previous frame's end.
        if (!v.fresh && !v.sent.paused) {
            const double length = v.clip->length();
            v.position += realSeconds;
            if (v.position >= length) {
                // A looping clip of zero length ends too; it would otherwise reach fmod with a
                // divisor of 0 and turn the position into NaN.
                if (!v.loop || length <= 0) {
                    backend_->StopVoice(v.id);
                    return true;
                }
                // The remainder keeps the overshoot and copes with a frame longer than the clip:
                // 1.25 s in a 0.5 s loop lands at 0.25.
                v.position = std::fmod(v.position, length);
            }
        }
        v.fresh = false;
        Send(v, MixFor(*source, v.volumeScale));
        return false;
    });
    // Comes last so that the backend has the frame's changes before it advances.
    backend_->Update(realSeconds);
}

} // namespace platform
