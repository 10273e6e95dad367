/*
 * Works out what a script could hear by comparing the recorder's log with a mark. The log drops
 * old voices, so entries are placed by running number: loggedCount() less the log's size is the
 * number of the oldest one kept. Mark stores the count and the seconds heard of voices still
 * sounding, which Heard needs to tell whether an older voice played on.
 */
#include "platform/headless/Sounds.h"

#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace platform {

bool MatchesPattern(std::string_view pattern, std::string_view text) {
    // Greedy matching with one point to come back to: linear in practice for clip names.
    size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more character and retries: for "*_2" on "a_1_2" the
            // first "_" leads to a mismatch at "1", and the second one matches.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<ScriptSound> SoundWatch::Started() const {
    std::vector<ScriptSound> out;
    if (!recorder_)
        return out;
    const auto& log = recorder_->log();
    // With 300 voices logged and 256 kept, the oldest kept is number 44: a mark at 50 starts at
    // index 6, a mark at 20 at index 0 with 24 lost.
    const size_t first = recorder_->loggedCount() - log.size();
    for (size_t i = markCount_ > first ? markCount_ - first : 0; i < log.size(); ++i) {
        const RecordedVoice& v = log[i];
        out.push_back({v.clip, v.source, v.volume, v.loop, AudibilityName(v.atStart), v.sounding});
    }
    return out;
}

size_t SoundWatch::Lost() const {
    if (!recorder_)
        return 0;
    const size_t first = recorder_->loggedCount() - recorder_->log().size();
    return first > markCount_ ? first - markCount_ : 0;
}

void SoundWatch::Mark() {
    heardAtMark_.clear();
    if (!recorder_)
        return;
    markCount_ = recorder_->loggedCount();
    for (const RecordedVoice& v : recorder_->log())
        if (v.sounding)
            heardAtMark_.emplace_back(v.voice, v.audibleSeconds);
}

Result<bool> SoundWatch::Heard(std::string_view clip, std::string_view channel) const {
    if (!recorder_)
        return Result<bool>::Fail("this backend records no sounds (only the headless one does)");
    const auto& log = recorder_->log();
    const size_t first = recorder_->loggedCount() - log.size();
    // Fails even if a kept voice would match.
    if (markCount_ < first)
        return Result<bool>::Fail("more than " + std::to_string(RecordingAudioBackend::kLogLimit) +
                                  " voices started since the last sounds; mark with sounds more often");
    for (size_t i = 0; i < log.size(); ++i) {
        const RecordedVoice& v = log[i];
        if (!MatchesPattern(clip, v.clip) || (!channel.empty() && channel != v.source))
            continue;
        double before = -1; // the seconds it had been heard at the mark; -1: started since
        if (first + i < markCount_) {
            for (const auto& [voice, seconds] : heardAtMark_)
                if (voice == v.voice)
                    before = seconds;
            if (before < 0)
                continue; // it had ended before the mark
        }
        // Counts a voice that has just started, whose audible seconds may still be 0.
        const bool startHeard = before < 0 && v.heard() && v.volume > 0;
        // A loop at 2.0 seconds at the mark and 2.5 now was heard; one still at 2.0 was not.
        if (startHeard || v.audibleSeconds > std::max(before, 0.0))
            return Result<bool>::Success(true);
    }
    return Result<bool>::Success(false);
}

} // namespace platform
