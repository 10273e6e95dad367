#pragma once
// RecordingAudioBackend: the headless backend. It mixes nothing; it keeps a log of every
// voice started, with its state kept up to date until the voice stops, so tests and tools
// can check what would have been heard.

#include "platform/audio/AudioBackend.h"
#include "platform/system/Pool.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether a voice could be heard when it started, and if not, why.
enum class Audibility { Heard, Paused, Muted };

const char* AudibilityName(Audibility audibility);

struct RecordedVoice {
    // --- when it started ------------------------------------------------------------
    VoiceId voice = 0;
    long frame = 0;       // frame it started in, counted from 1 (Time::frameCount under the engine)
    double time = 0;      // real seconds at the start of that frame
    std::string source;   // name of the source's object
    std::string clip;     // the clip's name
    float volume = 0;     // source volume × one-shot scale, 0..1
    bool oneShot = false; // a one-shot rather than the source's main clip
    bool loop = false;
    Audibility atStart = Audibility::Heard; // Muted wins over Paused when both hold

    // --- now (frozen once it stops) ------------------------------------------------
    bool sounding = true; // not yet stopped (by the engine or at its end)
    bool paused = false;
    bool muted = false;
    float currentVolume = 0;
    bool lowPass = false;
    float cutoffHz = 0;
    // Real seconds it played unpaused and unmuted; like the engine's clock, a change counts
    // from the Update after it.
    double heardSeconds = 0;
    // The same, counting only the time its volume was above 0 (a faded-out voice is not heard).
    double audibleSeconds = 0;

    bool heard() const { return atStart == Audibility::Heard; }
};

class RecordingAudioBackend final : public AudioBackend {
public:
    // The log keeps the most recent voices up to this many, so long headless runs stay small
    // (half an hour of play holds the heap flat within a few per cent).
    static constexpr size_t kLogLimit = 256;

    void StartVoice(VoiceId voice, const VoiceStart& start) override;
    bool playsSamples() const override { return false; } // the headless game reads no samples
    void StopVoice(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(VoiceId voice, bool muted) override;
    void SetLowPass(VoiceId voice, bool on, float cutoffHz) override;
    void Update(float realSeconds) override;

    // --- queries ---------------------------------------------------------------------
    // Every voice logged, oldest first.
    const PoolDeque<RecordedVoice>& log() const { return log_; }
    // How many voices were ever logged, those that have left the log included; the voice at
    // log()[i] was the (loggedCount() - log().size() + i)-th.
    size_t loggedCount() const { return dropped_ + log_.size(); }
    // The voice with this id, or null when it was never started or has left the log.
    const RecordedVoice* Find(VoiceId voice) const;
    // The latest voice started on the object named `source` (with clip `clip` unless empty).
    const RecordedVoice* Last(std::string_view source, std::string_view clip = {}) const;
    // How many logged voices match (an empty source or clip matches any).
    int Count(std::string_view source, std::string_view clip = {}) const;
    // How many voices are sounding now.
    size_t soundingCount() const;
    long frame() const { return frame_; } // the frame now being recorded, from 1
    double time() const { return time_; } // real seconds before it

private:
    struct Live {
        VoiceId voice;
        size_t entry;         // index in the log counted from the first voice ever logged
        bool audible = false; // unpaused and unmuted as of the last Update
        bool loud = false;    // audible at a volume above 0
        bool stopped = false; // stopped since the last Update, which still credits it
    };
    RecordedVoice* Entry(VoiceId voice);

    PoolDeque<RecordedVoice> log_;
    size_t dropped_ = 0; // voices that have left the front of the log
    std::vector<Live> sounding_;
    long frame_ = 1;
    double time_ = 0;
};

} // namespace platform
