#pragma once
// The parsed form of a sound description: what the synthesiser renders. Built by ParseDescription
// (Parser.h), which resolves instrument names, so nothing here refers to anything else by name.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sfxsynth {

inline constexpr int kSampleRate = 22050;      // samples per second of every clip
inline constexpr double kMaxSoundLength = 150; // s, longest clip a description may ask for

// Oscillator shapes. Pluck is a plucked string (a tuned feedback delay excited by a noise burst).
enum class Wave { Sine, Square, Triangle, Saw, Noise, Pluck };

// Amplitude envelope; the level is 0 at the start and again once the release has ended.
struct Envelope {
    double attack = 0.002; // s from 0 to full level
    double decay = 0;      // s from full level to the sustain level
    double sustain = 1;    // level 0..1 held while the gate stays open
    double release = 0.05; // s from the level at gate close down to 0
};

// Periodic pitch wobble.
struct Vibrato {
    double rate = 0;  // Hz
    double depth = 0; // semitones, peak deviation
    double delay = 0; // s before the wobble fades in
};

// One timbre: an oscillator, its pitch motion, filters and envelope.
struct Voice {
    Wave wave = Wave::Sine;
    std::optional<double> freq;    // Hz; noise without one is white, with one sample-and-hold
    std::vector<double> harmonics; // relative levels of partials 1, 2, 3...; empty means {1}
    double duty = 0.5;             // square only: fraction of the period spent high
    double volume = 1;             // linear gain
    Envelope envelope;
    double slide = 0;                // semitones gained over the slide time (negative falls)
    std::optional<double> slideTime; // s; default: the whole voice
    Vibrato vibrato;
    std::optional<double> lowpass;     // Hz cutoff at the start of the voice
    std::optional<double> lowpassEnd;  // Hz cutoff at the end (swept exponentially)
    std::optional<double> highpass;    // Hz cutoff at the start of the voice
    std::optional<double> highpassEnd; // Hz cutoff at the end
    double resonance = 0.707;          // filter Q
    double ring = 1;                   // pluck only: s until the string has faded by 60 dB
};

// One voice sounded once at a fixed time: the building block of effects and ambient beds.
struct Layer {
    Voice voice;         // has a freq unless it is white noise
    double start = 0;    // s from the start of the sound
    double duration = 0; // s the gate stays open; the release follows
};

// What one step of a track pattern plays.
struct StepItem {
    int hit = -1;        // index into Track::hits, or -1 for a note
    int midi = 0;        // note number (69 = A4 = 440 Hz) when not a hit
    double velocity = 1; // gain of this item
};

struct Step {
    enum class Kind { Rest, Hold, Play };
    Kind kind = Kind::Rest;      // Rest ends sounding notes, Hold extends them by one step
    std::vector<StepItem> items; // for Play: the notes and hits started on this step
};

// One line of the sequencer: an instrument for notes and named drum hits.
struct Track {
    std::optional<Voice> instrument;      // plays the pattern's notes
    std::vector<std::vector<Voice>> hits; // each hit sounds all of its voices at their own freq
    std::vector<std::string> hitNames;    // the pattern token of each hit
    std::vector<Step> steps;              // the pattern, repeated to its section's length
    // What the track plays in the sections named here instead of its pattern; no steps: silence.
    std::map<std::string, std::vector<Step>> parts;
    double volume = 1; // linear gain of the whole track
    double gate = 1;   // fraction of its last step a note stays open
    double strum = 0;  // s between successive notes of a chord

    const std::vector<Step>& PartFor(const std::string& section) const {
        const auto found = parts.find(section);
        return found == parts.end() ? steps : found->second;
    }
};

// One pass through a section of a song, its notes moved by some semitones.
struct Pass {
    std::string section; // "" when the song has no form
    int transpose = 0;
};

// A tiny step sequencer: every track's steps are laid on one grid. A song with a form plays its
// sections in that order, each as long as the longest part any track plays in it.
struct Song {
    double tempo = 120;   // beats per minute
    int stepsPerBeat = 4; // grid resolution
    double swing = 0;     // fraction of a step by which odd steps are late
    int transpose = 0;    // semitones added to every note (not to hits)
    std::vector<Track> tracks;
    std::vector<Pass> form; // the sections in the order played; empty: the patterns once

    std::vector<Pass> Passes() const { return form.empty() ? std::vector<Pass>{Pass{}} : form; }
    int SectionSteps(const std::string& section) const; // steps of the section's longest part
    int StepCount() const;                              // steps of all passes: the song's length
    double StepLength() const { return 60.0 / (tempo * stepsPerBeat); } // s
};

// Repeats of the whole mix.
struct Echo {
    double delay = 0.1;    // s between repeats
    double feedback = 0.4; // gain of each repeat relative to the previous one
    int count = 2;         // repeats
};

struct Sound {
    std::string name;               // also the clip's path under the output folder, without ".wav"
    bool loop = false;              // tails wrap to the start so the clip repeats seamlessly
    std::optional<double> length;   // s; a loop without a song needs one
    double peak = 0.89;             // linear peak level the mix is scaled to
    std::optional<double> loudness; // dBFS RMS the mix is scaled to instead, its peaks kept under `peak`
    std::uint64_t seed = 0;         // noise seed; defaults to a hash of the name
    std::vector<Layer> layers;
    std::optional<Song> song;
    std::optional<Echo> echo;
};

struct Description {
    std::vector<Sound> sounds; // in file order, names unique
};

inline int Song::SectionSteps(const std::string& section) const {
    int count = 0;
    for (const Track& track : tracks)
        count = std::max(count, static_cast<int>(track.PartFor(section).size()));
    return count;
}

inline int Song::StepCount() const {
    int count = 0;
    for (const Pass& pass : Passes())
        count += SectionSteps(pass.section);
    return count;
}

} // namespace sfxsynth
