#pragma once
// Note names and their frequencies in equal temperament (A4 = 440 Hz).

#include <cmath>
#include <optional>
#include <string_view>

namespace sfxsynth {

// Frequency in Hz of a note number (69 = A4).
inline double MidiToHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

// Note number of a name such as "C4", "F#3" or "Bb5" (octave 0..9); nothing if it is not one.
inline std::optional<int> ParseNoteName(std::string_view name) {
    if (name.size() < 2 || name.size() > 3)
        return std::nullopt;
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = kOffsets[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9')
        return std::nullopt;
    return 12 * (name[at] - '0' + 1) + semitone;
}

} // namespace sfxsynth
