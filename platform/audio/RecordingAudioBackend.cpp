/*
 * Keeps a bounded log of started voices and, beside it, a list of live ones that point at their
 * log entries. StartVoice adds to both, the setters reach an entry through the live list, and
 * Update credits playing time before it removes stopped voices from that list. Entries are
 * numbered from the first voice ever logged, so the numbers still hold after the log drops its
 * front. Find, Last and Count search the log alone.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace platform {

const char* AudibilityName(Audibility audibility) {
    switch (audibility) {
    case Audibility::Heard:
        return "heard";
    case Audibility::Paused:
        return "paused";
    case Audibility::Muted:
        return "muted";
    }
    return "?";
}

void RecordingAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
    // A full log drops its oldest entry; its names' memory is reused for the new one.
    std::string source, clip;
    if (log_.size() >= kLogLimit) {
        source = std::move(log_.front().source);
        clip = std::move(log_.front().clip);
        log_.pop_front();
        ++dropped_;
    }
    RecordedVoice& r = log_.emplace_back();
    r.source = std::move(source);
    r.clip = std::move(clip);
    r.voice = voice;
    r.frame = frame_;
    r.time = time_;
    r.source.assign(start.source);
    if (start.clip)
        r.clip.assign(start.clip->name);
    else
        r.clip.clear();
    r.volume = start.volume;
    r.oneShot = start.oneShot;
    r.loop = start.loop;
    r.atStart = start.muted ? Audibility::Muted : start.paused ? Audibility::Paused : Audibility::Heard;
    r.paused = start.paused;
    r.muted = start.muted;
    r.currentVolume = start.volume;
    r.lowPass = start.lowPass;
    r.cutoffHz = start.lowPass ? start.cutoffHz : 0;
    // The number is absolute: when a log of 256 with none dropped takes one more voice, this
    // stores 1 + 256 - 1 = 256, and Entry finds it at index 256 - 1 = 255.
    sounding_.push_back({voice, dropped_ + log_.size() - 1});
}

// Gives null for a voice that is unknown, stopped or out of the log. The setters then do nothing,
// which is what freezes a stopped voice's state.
RecordedVoice* RecordingAudioBackend::Entry(VoiceId voice) {
    for (const Live& live : sounding_)
        if (live.voice == voice && !live.stopped)
            return live.entry >= dropped_ ? &log_[live.entry - dropped_] : nullptr;
    return nullptr;
}

// The entry is looked up before the mark is set, because Entry skips stopped voices. The voice
// stays listed so that the next Update can credit its last frame.
void RecordingAudioBackend::StopVoice(VoiceId voice) {
    if (RecordedVoice* r = Entry(voice))
        r->sounding = false;
    for (Live& live : sounding_)
        if (live.voice == voice)
            live.stopped = true;
}

size_t RecordingAudioBackend::soundingCount() const {
    return std::count_if(sounding_.begin(), sounding_.end(), [](const Live& live) { return !live.stopped; });
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (RecordedVoice* r = Entry(voice))
        r->paused = paused;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (RecordedVoice* r = Entry(voice))
        r->currentVolume = volume;
}

void RecordingAudioBackend::SetMuted(VoiceId voice, bool muted) {
    if (RecordedVoice* r = Entry(voice))
        r->muted = muted;
}

void RecordingAudioBackend::SetLowPass(VoiceId voice, bool on, float cutoffHz) {
    if (RecordedVoice* r = Entry(voice)) {
        r->lowPass = on;
        r->cutoffHz = on ? cutoffHz : 0;
    }
}

// Time is credited by the flags of the Update before, and only then are the flags renewed. With
// updates of 0.02 s, a new voice gets nothing at its first Update and 0.02 s at its second, even
// if it was paused or stopped in between.
void RecordingAudioBackend::Update(float realSeconds) {
    auto entry = [this](const Live& live) {
        return live.entry >= dropped_ ? &log_[live.entry - dropped_] : nullptr;
    };
    for (const Live& live : sounding_)
        if (RecordedVoice* r = entry(live); r && live.audible) {
            r->heardSeconds += realSeconds;
            if (live.loud)
                r->audibleSeconds += realSeconds;
        }
    std::erase_if(sounding_, [](const Live& live) { return live.stopped; });
    for (Live& live : sounding_) {
        const RecordedVoice* r = entry(live);
        live.audible = r && !r->paused && !r->muted;
        live.loud = live.audible && r->currentVolume > 0;
    }
    ++frame_;
    time_ += realSeconds;
}

const RecordedVoice* RecordingAudioBackend::Find(VoiceId voice) const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->voice == voice)
            return &*it;
    return nullptr;
}

// An empty source is compared as it stands here, while Count lets it match any.
const RecordedVoice* RecordingAudioBackend::Last(std::string_view source, std::string_view clip) const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->source == source && (clip.empty() || it->clip == clip))
            return &*it;
    return nullptr;
}

int RecordingAudioBackend::Count(std::string_view source, std::string_view clip) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const RecordedVoice& r) {
        return (source.empty() || r.source == source) && (clip.empty() || r.clip == clip);
    }));
}

} // namespace platform
