#pragma once
// MixerAudioBackend: the desktop's sound, an AudioBackend on SDL2_mixer. Each voice plays on
// a mixer channel of its own (one-shots overlap freely; channels are added when all are
// busy) with its volume, mute and pause; the listener's low-pass filter is a mixer effect on
// the channels of voices that take listener effects. Only one can be open at a time.

#include "platform/audio/AudioBackend.h"
#include "platform/sdl/LowPass.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;
class Log;

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100; // asked of the device, Hz
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;
    // A clip this long (the music) is let go of in its device form once it has stopped and
    // another long clip is wanted, so that only the ones playing stay converted in memory.
    static constexpr float kLongClipSeconds = 15;

    // Opens the default sound device; null with the reason in `error` when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(Log& log, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void StartVoice(VoiceId voice, const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(VoiceId voice, bool muted) override;
    void SetLowPass(VoiceId voice, bool on, float cutoffHz) override;
    // Frees the channels whose sound has ended on its own.
    void Update(float realSeconds) override;

    // Holds every sound while the application is paused (no frames run then), and lets go
    // of the ones the engine had not paused itself.
    void Suspend(bool suspended);

    // --- state, for tests and diagnostics -----------------------------------------------
    int sampleRate() const { return sampleRate_; } // of the device, Hz
    // The mixer channel of a voice, -1 when it is not playing.
    int ChannelOf(VoiceId voice) const;
    // The mixer volume of a voice's channel (0..MIX_MAX_VOLUME), -1 when it is not playing.
    int MixerVolume(VoiceId voice) const;
    bool LowPassOn(VoiceId voice) const;
    size_t channelCount() const { return channels_.size(); }
    // Clips held converted for the device.
    size_t convertedCount() const { return chunks_.size(); }

private:
    struct Channel {
        VoiceId voice = 0; // 0: free
        float volume = 1;
        bool muted = false;
        bool paused = false; // by the engine
        LowPass filter;
        int deviceChannels = 2;
    };

    MixerAudioBackend(Log& log, int sampleRate, int deviceChannels);
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    // Frees the converted long clips that no channel plays or holds.
    void ReleaseIdleLongClips();
    Channel* Find(VoiceId voice, int* index = nullptr) const;
    int FreeChannel();
    void ApplyVolume(int index);
    void ApplyPause(int index);
    static void FilterEffect(int channel, void* stream, int length, void* channelState);

    Log& log_;
    int sampleRate_;
    int deviceChannels_;
    std::vector<std::unique_ptr<Channel>> channels_; // by mixer channel; stable for the effects
    struct Loaded {
        std::shared_ptr<const AudioClip> clip; // keeps the key alive
        Mix_Chunk* chunk = nullptr;            // null: could not be converted (logged once)
    };
    std::unordered_map<const AudioClip*, Loaded> chunks_;
    bool fullLogged_ = false;
    bool suspended_ = false;
};

// Gives the engine the desktop's sound: the mixer when a device opens; otherwise logs once
// and keeps the silent backend it has. Returns the mixer (owned by the engine's audio), or
// null when the game runs silent. Call before the first scene loads (installing a backend
// stops the voices of the one before).
MixerAudioBackend* InstallDesktopAudio(Engine& engine);

} // namespace platform
