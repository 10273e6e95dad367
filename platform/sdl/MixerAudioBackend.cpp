/*
 * Plays the engine's voices on SDL2_mixer channels. StartVoice converts the clip to a chunk, or
 * finds it already converted, takes a free channel, sets its state and filter and starts it; later
 * calls look the channel up by voice id and do nothing when the voice is gone. The volume, mute
 * and pause wishes are kept beside the mixer's own state, so that they can be applied again after
 * a mute or a suspension. Update must run regularly, because a channel whose sound has ended is
 * reused only after its voice is cleared.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/system/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

bool mixerOpen = false; // SDL2_mixer is one per process

// Appends the low bytes of the value, lowest first: 44100 in 2 bytes becomes 0x44, 0xAC.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The clip as a WAV file in memory, which the mixer converts to the device's format.
std::vector<std::uint8_t> WavBytes(const AudioClip& clip) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte head: 44 header bytes less 8 is 36. One second of
    // mono at 44100 Hz has 88200 data bytes, so 88236 is written here.
    PutLe(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // integer PCM
    PutLe(out, static_cast<std::uint32_t>(clip.channels), 2);
    PutLe(out, static_cast<std::uint32_t>(clip.sampleRate), 4);
    PutLe(out, static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2), 4);
    PutLe(out, static_cast<std::uint32_t>(clip.channels * 2), 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : clip.samples)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

// Volumes outside 0..1 are clamped first; 0.5 becomes 64 of the mixer's 128.
int MixerLevel(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

// Each failure undoes the steps that succeeded before it, and mixerOpen is set only at the end, so
// a failed attempt can be repeated.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(Log& log, std::string& error) {
    if (mixerOpen) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than was asked for. The real rate is
    // needed for the filter's coefficient and the real channel count for splitting buffers into
    // frames.
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS) { // asked for and not allowed to change; checked all the same
        error = "the audio device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixerOpen = true;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(log, rate, channels));
}

MixerAudioBackend::MixerAudioBackend(Log& log, int sampleRate, int deviceChannels)
    : log_(log), sampleRate_(sampleRate), deviceChannels_(deviceChannels) {
    Mix_AllocateChannels(kInitialChannels);
    for (int i = 0; i < kInitialChannels; ++i) {
        channels_.push_back(std::make_unique<Channel>());
        channels_.back()->deviceChannels = deviceChannels_;
    }
}

MixerAudioBackend::~MixerAudioBackend() {
    // The order matters: playback stops before the chunks it reads are freed, and the device
    // closes before the Channel objects, which the filter effect points to, are destroyed with the
    // members.
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_)
        if (loaded.chunk)
            Mix_FreeChunk(loaded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end())
        return it->second.chunk;
    // Room is made before the new clip is converted, so idle long clips and the new one are not
    // held together.
    if (clip->length() >= kLongClipSeconds)
        ReleaseIdleLongClips();
    Loaded loaded{clip, nullptr};
    if (clip->frames > 0 && clip->sampleRate > 0 && (clip->channels == 1 || clip->channels == 2)) {
        std::vector<std::uint8_t> wav = WavBytes(*clip);
        // The mixer makes its own converted copy while loading, so the WAV bytes may go at the end
        // of this block. The final 1 has it close the SDL_RWops as well.
        loaded.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!loaded.chunk)
        log_.Error("sound \"" + clip->name + "\" cannot be played: " +
                   (clip->frames > 0 ? std::string(Mix_GetError()) : std::string("it is empty")));
    chunks_.emplace(clip.get(), loaded);
    return loaded.chunk;
}

void MixerAudioBackend::ReleaseIdleLongClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        Mix_Chunk* chunk = it->second.chunk;
        bool used = false;
        for (size_t i = 0; chunk && i < channels_.size() && !used; ++i) {
            const int index = static_cast<int>(i);
            // Mix_GetChunk still reports the last chunk after a channel has stopped, so a match
            // counts only while the channel plays or is paused.
            used = (Mix_Playing(index) || Mix_Paused(index)) && Mix_GetChunk(index) == chunk;
        }
        if (it->second.clip->length() < kLongClipSeconds || used) {
            ++it;
            continue;
        }
        if (chunk)
            Mix_FreeChunk(chunk);
        it = chunks_.erase(it);
    }
}

MixerAudioBackend::Channel* MixerAudioBackend::Find(VoiceId voice, int* index) const {
    // 0 marks free channels, so searching for it would return an idle one.
    if (voice == 0)
        return nullptr;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i]->voice == voice) {
            if (index)
                *index = static_cast<int>(i);
            return channels_[i].get();
        }
    return nullptr;
}

// Returns an idle channel's index, or -1 when all kMaxChannels are taken. When none is idle the
// count doubles, 32 to 64 to 128 to 256, and the first of the new channels is returned.
int MixerAudioBackend::FreeChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i]->voice == 0 && !Mix_Playing(static_cast<int>(i)))
            return static_cast<int>(i);
    if (channels_.size() >= static_cast<size_t>(kMaxChannels))
        return -1;
    const int first = static_cast<int>(channels_.size());
    const int count = std::min(kMaxChannels, first * 2);
    Mix_AllocateChannels(count);
    for (int i = first; i < count; ++i) {
        channels_.push_back(std::make_unique<Channel>());
        // The effect divides by this count, so it must match the device before a voice starts
        // here.
        channels_.back()->deviceChannels = deviceChannels_;
    }
    return first;
}

void MixerAudioBackend::ApplyVolume(int index) {
    const Channel& c = *channels_[index];
    // The wished volume stays stored while muted, so unmuting brings it back.
    Mix_Volume(index, c.muted ? 0 : MixerLevel(c.volume));
}

void MixerAudioBackend::ApplyPause(int index) {
    // Two causes can hold a channel, the engine's pause and the suspension; it resumes only when
    // neither applies.
    if (channels_[index]->paused || suspended_)
        Mix_Pause(index);
    else
        Mix_Resume(index);
}

void MixerAudioBackend::Suspend(bool suspended) {
    if (suspended == suspended_)
        return;
    // Set before the loop, because ApplyPause reads it. Voices the engine paused itself stay
    // paused when the suspension ends.
    suspended_ = suspended;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i]->voice != 0)
            ApplyPause(static_cast<int>(i));
}

void MixerAudioBackend::FilterEffect(int, void* stream, int length, void* channelState) {
    auto* c = static_cast<Channel*>(channelState);
    // The length is in bytes, 2 per sample: 4096 bytes of stereo are 1024 frames.
    const int frames = length / (2 * c->deviceChannels);
    c->filter.Process(static_cast<std::int16_t*>(stream), frames, c->deviceChannels);
}

void MixerAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
    if (!start.clip)
        return;
    Mix_Chunk* chunk = ChunkOf(start.clip);
    if (!chunk)
        return;
    const int index = FreeChannel();
    if (index < 0) {
        // Only the first dropped sound is logged, so a busy scene does not flood the log.
        if (!fullLogged_)
            log_.Warning("every sound channel is busy; sounds are dropped");
        fullLogged_ = true;
        return;
    }
    Channel& c = *channels_[index];
    c.voice = voice;
    c.volume = start.volume;
    c.muted = start.muted;
    c.paused = start.paused;
    c.filter.Reset(); // the channel is idle: its effect is not running
    c.filter.Set(start.lowPass, LowPass::Coefficient(start.cutoffHz, sampleRate_));
    // Effects last one play; the filter is on the channel of every voice and passes
    // samples through while off.
    Mix_RegisterEffect(index, FilterEffect, nullptr, &c);
    // A channel starts running at once, and the audio thread may mix a buffer before Mix_Pause
    // takes effect. Starting at volume 0 keeps that buffer silent; the real volume is set once the
    // channel is paused.
    const bool held = c.paused || suspended_;
    Mix_Volume(index, held ? 0 : (c.muted ? 0 : MixerLevel(c.volume)));
    if (Mix_PlayChannel(index, chunk, start.loop ? -1 : 0) < 0) {
        log_.Error("sound \"" + start.clip->name + "\" cannot be played: " + Mix_GetError());
        // The play did not start, so the effect is removed here and the channel is given back.
        Mix_UnregisterAllEffects(index);
        c.voice = 0;
        return;
    }
    if (held) {
        Mix_Pause(index); // held at its start, silent while it was being held
        ApplyVolume(index);
    }
}

void MixerAudioBackend::StopVoice(VoiceId voice) {
    int index = -1;
    if (Channel* c = Find(voice, &index)) {
        Mix_HaltChannel(index);
        c->voice = 0;
    }
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    int index = -1;
    if (Channel* c = Find(voice, &index)) {
        c->paused = paused;
        ApplyPause(index);
    }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    int index = -1;
    if (Channel* c = Find(voice, &index)) {
        c->volume = volume;
        ApplyVolume(index);
    }
}

void MixerAudioBackend::SetMuted(VoiceId voice, bool muted) {
    int index = -1;
    if (Channel* c = Find(voice, &index)) {
        c->muted = muted;
        ApplyVolume(index);
    }
}

void MixerAudioBackend::SetLowPass(VoiceId voice, bool on, float cutoffHz) {
    if (Channel* c = Find(voice))
        c->filter.Set(on, LowPass::Coefficient(cutoffHz, sampleRate_));
}

void MixerAudioBackend::Update(float) {
    // Mix_Playing also counts paused channels, so a held voice keeps its channel.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i]->voice != 0 && !Mix_Playing(static_cast<int>(i)))
            channels_[i]->voice = 0;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    int index = -1;
    return Find(voice, &index) ? index : -1;
}

int MixerAudioBackend::MixerVolume(VoiceId voice) const {
    int index = ChannelOf(voice);
    // A volume of -1 asks for the current level without changing it.
    return index < 0 ? -1 : Mix_Volume(index, -1);
}

bool MixerAudioBackend::LowPassOn(VoiceId voice) const {
    const Channel* c = Find(voice);
    return c && c->filter.on();
}

MixerAudioBackend* InstallDesktopAudio(Engine& engine) {
    std::string error;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(engine.log(), error);
    if (!mixer) {
        engine.log().Warning(error + "; the game runs without sound");
        return nullptr;
    }
    // Taken before the move empties `mixer`; the pointer is good only as long as the engine's
    // audio keeps this backend.
    MixerAudioBackend* installed = mixer.get();
    engine.audio().SetBackend(std::move(mixer));
    return installed;
}

} // namespace platform
