#pragma once
// What the script driver hears: the voices the headless recorder logged since a mark, for the
// `sounds` command, `expect [no] sound` and the dump.

#include "platform/audio/AudioBackend.h"
#include "platform/system/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class RecordingAudioBackend;

// One voice as a script sees it.
struct ScriptSound {
    std::string clip;    // the clip's name
    std::string channel; // the name of the source's object
    float volume = 0;    // at its start, 0..1
    bool loop = false;
    const char* start = "heard"; // heard, muted or paused (held by the listener pause)
    bool sounding = false;       // not stopped yet
};

class SoundWatch {
public:
    // `recorder` is the engine's backend when it is the recorder, else null (nothing to hear).
    explicit SoundWatch(const RecordingAudioBackend* recorder) : recorder_(recorder) {}

    bool recording() const { return recorder_ != nullptr; }
    // The voices started since the mark, oldest first, as far as the log still holds them.
    std::vector<ScriptSound> Started() const;
    // How many voices started since the mark have left the log (it keeps the latest 256).
    size_t Lost() const;
    // Sets the mark at now.
    void Mark();
    // Whether a voice of a clip matching `clip` ('*' matches any run of characters) on the
    // channel named `channel` (any when empty) could be heard since the mark: it started since
    // then unmuted, not held and at a volume above 0, or it played so for a while since (a
    // loop sounding across the mark, a voice unmuted or faded in). Fails when voices started
    // since the mark have left the log.
    Result<bool> Heard(std::string_view clip, std::string_view channel) const;

private:
    const RecordingAudioBackend* recorder_;
    size_t markCount_ = 0; // loggedCount() at the mark
    // The voices sounding at the mark, with the seconds they had been heard then.
    std::vector<std::pair<VoiceId, double>> heardAtMark_;
};

// Matches `text` against `pattern`, where '*' stands for any run of characters.
bool MatchesPattern(std::string_view pattern, std::string_view text);

} // namespace platform
