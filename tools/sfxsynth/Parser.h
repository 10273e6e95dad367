/*
 * Turns JSON text into a Description and throws a DescriptionError at the first fault, so a caller
 * gets either a fully checked model or none. ParseDescription reads the instruments first, because
 * tracks and hits inside the sounds look them up by name. Below it, an object with a fixed set of
 * fields is read through its own ObjectReader, which carries the place for messages and notes the
 * keys asked for; its Finish must follow the last read, since it refuses the keys still unread.
 * Rules that span several fields are checked after those fields have been read one by one.
 */
#pragma once
// Reads a sound description (JSON; // comments allowed) into the model, checking every field.
//
//   { "instruments": { NAME: VOICE, ... },
//     "sounds": [ { "name": "Coin", "layers": [LAYER, ...], "song": SONG, "echo": ECHO,
//                   "loop": false, "length": s, "peak": 0.89, "loudness": dBFS, "seed": N }, ... ] }
//
// A clip is scaled so that its loudest sample lies at `peak`; with a `loudness` (an RMS level in
// dBFS, e.g. -16) so that its RMS lies there instead, its loudest samples rounded off under `peak`
// where that needs up to 3 dB more (Render.h).
//
// A sound's name is its clip's path under the output folder, without ".wav": safe segments (letters,
// digits, '_', '-') joined by '/', e.g. "Coin" or "Music/Clips/1".
//
// VOICE  wave, freq (Hz or a note name such as "C#5"), harmonics, duty, volume,
//        envelope {attack, decay, sustain, release}, slide, slideTime, vibrato {rate, depth, delay},
//        lowpass, lowpassEnd, highpass, highpassEnd, resonance, ring
// LAYER  a VOICE plus start and duration (s)
// SONG   tempo, stepsPerBeat, swing, transpose, tracks [TRACK, ...], form [PASS, ...]
// TRACK  instrument (NAME or VOICE), hits {TOKEN: NAME | VOICE | [NAME | VOICE, ...]},
//        pattern (string or list of strings), parts {SECTION: pattern | null}, volume, gate, strum
// PASS   a section name ("A"), or one moved by some semitones ("A+5", "B-2"): the song plays the
//        passes of its form in order. In a section a track plays its part of that name if it has
//        one (null: nothing), else its pattern; the section lasts as long as its longest part.
//        Pattern tokens, one per step: "." rest, "-" hold, "C4", "C4+E4+G4" (chord), a hit TOKEN,
//        any of them with ":0.5" for a softer item; "|" is ignored and may mark bars.

#include "tools/sfxsynth/Model.h"
#include "tools/sfxsynth/Pitch.h"
#include "tools/sfxsynth/Sequencer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sfxsynth {

// A fault in a description: where (a sound or an instrument), which field, and what is wrong.
class DescriptionError : public std::runtime_error {
public:
    // Builds a message such as: sound "Coin": layers[0].wave: is missing. With an empty field the
    // middle part drops out. The base class is initialised before the members, so the message is
    // complete before where and field are moved from.
    DescriptionError(std::string where, std::string field, const std::string& problem)
        : std::runtime_error(where + (field.empty() ? "" : ": " + field) + ": " + problem),
          where_(std::move(where)), field_(std::move(field)) {}
    const std::string& Where() const { return where_; } // e.g. sound "Coin"
    const std::string& Field() const { return field_; } // e.g. layers[0].wave
private:
    std::string where_;
    std::string field_;
};

// Parses a whole description. Throws DescriptionError naming the sound and field at fault.
inline Description ParseDescription(std::string_view text);

// Whether NAME can name a sound: a relative path of segments joined by '/', each 1 to 64 letters,
// digits, '_' or '-'. Such a path stays inside the folder it is taken from: it has no empty, "." or
// ".." segment, no leading '/' and no backslash.
inline bool IsSoundPath(const std::string& name) {
    // Counts the characters of the current segment. For "Music/1" it reaches 5, drops to 0 at the
    // '/' and ends at 1, so the name passes. A 65th character finds segment at 64 and falls
    // through to the refusal.
    std::size_t segment = 0;
    for (const char c : name) {
        if (c == '/') {
            // A '/' with nothing before it is a leading or doubled one, as in "/a" or "a//b".
            if (segment == 0)
                return false;
            segment = 0;
        } else if ((std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') && segment < 64) {
            ++segment;
        } else {
            return false;
        }
    }
    // Zero here means the name is empty or ends in '/', as in "Music/".
    return segment > 0;
}

namespace detail {

using Json = nlohmann::json;

// Formats a number for messages. A stream prints 0.5 as "0.5", where std::to_string would give
// "0.500000".
inline std::string Show(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads the fields of one JSON object; fields never read are reported by Finish.
class ObjectReader {
public:
    // Keeps a reference to VALUE, not a copy, so the JSON tree must outlive the reader and stay
    // unchanged while it is in use. WHERE names the sound or instrument; PATH is the object's
    // place inside it, empty at the top.
    ObjectReader(const Json& value, std::string where, std::string path)
        : object_(value), where_(std::move(where)), path_(std::move(path)) {
        if (!value.is_object())
            throw Fail("", "must be an object");
    }

    const std::string& Where() const { return where_; }
    // Joins a key to the object's own path: "attack" in "layers[0].envelope" gives
    // "layers[0].envelope.attack". At the top, where the path is empty, the key stands alone.
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    // Returns the error instead of throwing it, so the caller's own throw statement shows that
    // control ends there. An empty key blames the object itself.
    DescriptionError Fail(const std::string& key, const std::string& problem) const {
        return DescriptionError(where_, key.empty() ? path_ : Path(key), problem);
    }

    // Finds a field and marks it as read, which is what makes it known to Finish. Returns null
    // only if the key is absent: a field written as null is found, and the typed readers below
    // then refuse it instead of using their fallback. The pointer leads into the JSON tree.
    const Json* Get(const std::string& key) {
        const auto found = object_.find(key);
        if (found == object_.end())
            return nullptr;
        used_.insert(key);
        return &*found;
    }

    const Json& Require(const std::string& key) {
        const Json* value = Get(key);
        if (value == nullptr)
            throw Fail(key, "is missing");
        return *value;
    }

    // Checks a value that has already been fetched, so it also serves list elements, with a key
    // such as "harmonics[2]". Both limits are allowed values. The finite test is needed for NaN,
    // which would slip through both comparisons.
    double ToNumber(const Json& value, const std::string& key, double min, double max) const {
        if (!value.is_number())
            throw Fail(key, "must be a number");
        const double number = value.get<double>();
        if (!std::isfinite(number) || number < min || number > max)
            throw Fail(key, "must be between " + Show(min) + " and " + Show(max) + ", not " + Show(number));
        return number;
    }

    // The fallback is returned as it is, without a range check, so callers must pass one that is
    // valid.
    double Number(const std::string& key, double fallback, double min, double max) {
        const Json* value = Get(key);
        return value ? ToNumber(*value, key, min, max) : fallback;
    }

    // An empty result lets the caller tell "not given" from any number, where no default value
    // would do.
    std::optional<double> OptionalNumber(const std::string& key, double min, double max) {
        const Json* value = Get(key);
        if (value == nullptr)
            return std::nullopt;
        return ToNumber(*value, key, min, max);
    }

    double RequiredNumber(const std::string& key, double min, double max) {
        return ToNumber(Require(key), key, min, max);
    }

    // A number written with a fraction or exponent, such as 4.0, is not an integer to the JSON
    // library and is refused. The range is tested as a double before the cast, so a huge integer
    // is reported rather than cut down to an int.
    int Integer(const std::string& key, int fallback, int min, int max) {
        const Json* value = Get(key);
        if (value == nullptr)
            return fallback;
        if (!value->is_number_integer())
            throw Fail(key, "must be a whole number");
        return static_cast<int>(ToNumber(*value, key, min, max));
    }

    bool Boolean(const std::string& key, bool fallback) {
        const Json* value = Get(key);
        if (value == nullptr)
            return fallback;
        if (!value->is_boolean())
            throw Fail(key, "must be true or false");
        return value->get<bool>();
    }

    // The field must be present, but an empty string passes; callers judge the content.
    std::string String(const std::string& key) {
        const Json& value = Require(key);
        if (!value.is_string())
            throw Fail(key, "must be a string");
        return value.get<std::string>();
    }

    // A frequency in Hz, or a note name.
    std::optional<double> Frequency(const std::string& key) {
        const Json* value = Get(key);
        if (value == nullptr)
            return std::nullopt;
        if (value->is_string()) {
            const std::optional<int> midi = ParseNoteName(value->get<std::string>());
            if (!midi)
                throw Fail(key, "\"" + value->get<std::string>() +
                                    "\" is not a note name such as \"A4\" or \"F#3\"");
            // A note name carries no limit of its own, so its pitch is compared with half the
            // sample rate, the highest frequency sampled audio can represent. Numbers get the same
            // bound through ToNumber below.
            if (MidiToHz(*midi) >= kSampleRate / 2.0)
                throw Fail(key, "\"" + value->get<std::string>() +
                                    "\" lies above the highest frequency a clip holds");
            return MidiToHz(*midi);
        }
        return ToNumber(*value, key, 1, kSampleRate / 2.0);
    }

    // Turns a misspelt optional field into an error instead of a silent default. Call it after the
    // last read, as a field read later would be reported as unknown. A reader that is handed on,
    // like a layer's, is finished by the function that made it.
    void Finish() const {
        for (const auto& item : object_.items())
            if (used_.count(item.key()) == 0)
                throw Fail(item.key(), "is not a known field");
    }

private:
    const Json& object_;
    std::string where_;
    std::string path_;
    // Keys asked for and found. As a set it lets a field be fetched twice, once to test its
    // presence and once for its value.
    std::set<std::string> used_;
};

// Names a list element with its index counted from 0: "layers" and 0 give "layers[0]".
inline std::string Indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The error text lists the waveforms separately from the map, so a new one must be added in both
// places.
inline Wave ParseWave(ObjectReader& reader) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},         {"square", Wave::Square},
                                                       {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise},       {"pluck", Wave::Pluck}};
    const std::string name = reader.String("wave");
    const auto found = kWaves.find(name);
    if (found == kWaves.end())
        throw reader.Fail("wave",
                          "unknown waveform \"" + name + "\" (sine, square, triangle, saw, noise, pluck)");
    return found->second;
}

// Each fallback is the value a fresh Envelope starts with, so the defaults live in the model and
// an empty object yields the default envelope.
inline Envelope ParseEnvelope(const Json& value, const std::string& where, const std::string& path) {
    ObjectReader reader(value, where, path);
    Envelope envelope;
    envelope.attack = reader.Number("attack", envelope.attack, 0, kMaxSoundLength);
    envelope.decay = reader.Number("decay", envelope.decay, 0, kMaxSoundLength);
    envelope.sustain = reader.Number("sustain", envelope.sustain, 0, 1);
    envelope.release = reader.Number("release", envelope.release, 0, kMaxSoundLength);
    reader.Finish();
    return envelope;
}

// Rate and depth have no defaults, so writing a vibrato at all means giving both; only the delay
// may be left out.
inline Vibrato ParseVibrato(const Json& value, const std::string& where, const std::string& path) {
    ObjectReader reader(value, where, path);
    Vibrato vibrato;
    vibrato.rate = reader.RequiredNumber("rate", 0, 50);
    vibrato.depth = reader.RequiredNumber("depth", 0, 12);
    vibrato.delay = reader.Number("delay", 0, 0, kMaxSoundLength);
    reader.Finish();
    return vibrato;
}

// Reads the voice fields of an object that may hold more (a layer's start and duration).
inline Voice ParseVoiceFields(ObjectReader& reader) {
    Voice voice;
    voice.wave = ParseWave(reader);
    voice.freq = reader.Frequency("freq");
    // The waveform has to be known by now, because it decides whether harmonics, duty and ring are
    // allowed.
    if (const Json* harmonics = reader.Get("harmonics")) {
        if (voice.wave == Wave::Noise || voice.wave == Wave::Pluck)
            throw reader.Fail("harmonics", "a noise or pluck voice has no harmonics");
        if (!harmonics->is_array() || harmonics->empty() || harmonics->size() > 16)
            throw reader.Fail("harmonics", "must be a list of 1 to 16 levels");
        for (std::size_t i = 0; i < harmonics->size(); ++i)
            voice.harmonics.push_back(reader.ToNumber((*harmonics)[i], Indexed("harmonics", i), 0, 4));
    }
    // Tests that the field is present, not its value: a sine voice with the default duty written
    // out is refused too. The same holds for ring below.
    if (reader.Get("duty") != nullptr && voice.wave != Wave::Square)
        throw reader.Fail("duty", "only a square wave has a duty cycle");
    voice.duty = reader.Number("duty", voice.duty, 0.05, 0.95);
    if (reader.Get("ring") != nullptr && voice.wave != Wave::Pluck)
        throw reader.Fail("ring", "only a pluck voice rings");
    voice.ring = reader.Number("ring", voice.ring, 0.02, 20);
    voice.volume = reader.Number("volume", voice.volume, 0, 4);
    if (const Json* envelope = reader.Get("envelope"))
        voice.envelope = ParseEnvelope(*envelope, reader.Where(), reader.Path("envelope"));
    voice.slide = reader.Number("slide", 0, -96, 96);
    voice.slideTime = reader.OptionalNumber("slideTime", 0.001, kMaxSoundLength);
    if (const Json* vibrato = reader.Get("vibrato"))
        voice.vibrato = ParseVibrato(*vibrato, reader.Where(), reader.Path("vibrato"));
    // Keeps every cutoff below half the sample rate. At 44100 Hz, for instance, the top would be
    // 21609 Hz against a half rate of 22050 Hz.
    constexpr double kMinCutoff = 10, kMaxCutoff = 0.49 * kSampleRate;
    voice.lowpass = reader.OptionalNumber("lowpass", kMinCutoff, kMaxCutoff);
    voice.lowpassEnd = reader.OptionalNumber("lowpassEnd", kMinCutoff, kMaxCutoff);
    voice.highpass = reader.OptionalNumber("highpass", kMinCutoff, kMaxCutoff);
    voice.highpassEnd = reader.OptionalNumber("highpassEnd", kMinCutoff, kMaxCutoff);
    // The end cutoff is the target of a sweep, so it means nothing without a start. The start
    // alone is fine.
    if (voice.lowpassEnd && !voice.lowpass)
        throw reader.Fail("lowpassEnd", "needs a lowpass to sweep from");
    if (voice.highpassEnd && !voice.highpass)
        throw reader.Fail("highpassEnd", "needs a highpass to sweep from");
    voice.resonance = reader.Number("resonance", voice.resonance, 0.5, 10);
    return voice;
}

// For an object that holds a voice and nothing else, so a layer field such as "start" is refused
// here as unknown.
inline Voice ParseVoice(const Json& value, const std::string& where, const std::string& path) {
    ObjectReader reader(value, where, path);
    Voice voice = ParseVoiceFields(reader);
    reader.Finish();
    return voice;
}

using Instruments = std::map<std::string, Voice>;

// An instrument by name, or a voice written in place.
inline Voice ResolveVoice(const Json& value, const Instruments& instruments, const std::string& where,
                          const std::string& path) {
    // A string is looked up and the voice copied, so each use has its own. Instruments themselves
    // are read with ParseVoice, not with this, so one cannot refer to another and no cycle can
    // arise.
    if (!value.is_string())
        return ParseVoice(value, where, path);
    const auto found = instruments.find(value.get<std::string>());
    if (found == instruments.end())
        throw DescriptionError(where, path, "no instrument is named \"" + value.get<std::string>() + "\"");
    return found->second;
}

// Noise is the one waveform accepted without a pitch.
inline bool NeedsFreq(const Voice& voice) {
    return voice.wave != Wave::Noise;
}

// Reads what one hit token plays: a single voice or a list of them. The result is never empty.
inline std::vector<Voice> ParseHit(const Json& value, const Instruments& instruments,
                                   const std::string& where, const std::string& path) {
    std::vector<Voice> voices;
    if (value.is_array()) {
        if (value.empty())
            throw DescriptionError(where, path, "must name at least one voice");
        for (std::size_t i = 0; i < value.size(); ++i)
            voices.push_back(ResolveVoice(value[i], instruments, where, Indexed(path, i)));
    } else {
        voices.push_back(ResolveVoice(value, instruments, where, path));
    }
    // A hit token carries no pitch, so each voice must bring its own unless it is noise. An
    // instrument without a freq can thus serve a track's notes but not a hit.
    for (const Voice& voice : voices)
        if (NeedsFreq(voice) && !voice.freq)
            throw DescriptionError(where, path, "a hit's voice needs a freq");
    return voices;
}

// Puts a space after each string so that the last token of one and the first of the next stay
// apart: "C4 ." and "E4" become "C4 . E4 ". An empty list gives an empty text, which ParsePattern
// refuses.
inline std::string JoinPattern(const Json& value, const std::string& where, const std::string& path) {
    if (value.is_string())
        return value.get<std::string>();
    if (!value.is_array())
        throw DescriptionError(where, path, "must be a string or a list of strings");
    std::string joined;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string())
            throw DescriptionError(where, Indexed(path, i), "must be a string");
        joined += value[i].get<std::string>() + " ";
    }
    return joined;
}

// Reads one item of a step, such as "C4:0.5" or a hit token. It relies on the track's instrument
// and hitNames, so ParseTrack must fill those before it parses a pattern.
inline StepItem ParseStepItem(std::string_view text, const Track& track, const std::string& where,
                              const std::string& field) {
    StepItem item;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // strtod needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string number(text.substr(colon + 1));
        char* end = nullptr;
        item.velocity = std::strtod(number.c_str(), &end);
        // An empty number needs its own test, because strtod then stops at the terminator as if
        // all had been read. The range is written as a negated "inside" test so that "nan" fails
        // it.
        if (number.empty() || *end != '\0' || !(item.velocity >= 0 && item.velocity <= 4))
            throw DescriptionError(where, field, "\"" + number + "\" is not a level between 0 and 4");
        text = text.substr(0, colon);
    }
    for (std::size_t i = 0; i < track.hitNames.size(); ++i)
        if (track.hitNames[i] == text) {
            // The index serves both hitNames and hits, which ParseTrack fills in step.
            item.hit = static_cast<int>(i);
            return item;
        }
    const std::optional<int> midi = ParseNoteName(text);
    if (!midi)
        throw DescriptionError(where, field, "\"" + std::string(text) + "\" is neither a note nor a hit");
    // A track of hits alone can do without an instrument; the first note in it makes one
    // necessary.
    if (!track.instrument)
        throw DescriptionError(where, field,
                               "the note \"" + std::string(text) + "\" needs the track's instrument");
    item.midi = *midi;
    return item;
}

// Splits the text at white space and makes one Step of each word except "|". The result has at
// least one step, so an empty list of steps elsewhere can stand for a silent part.
inline std::vector<Step> ParsePattern(const std::string& text, const Track& track, const std::string& where,
                                      const std::string& path) {
    std::vector<Step> steps;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "|")
            continue;
        // Counts from 1 and leaves out bar marks: in "C4 | X" a fault in X is reported at step 2.
        const std::string field = path + " step " + std::to_string(steps.size() + 1);
        Step step;
        if (word == ".") {
            step.kind = Step::Kind::Rest;
        } else if (word == "-") {
            // A hold may follow a note, a hit or another hold, but not a rest or the start. Each
            // part is parsed alone, so a note cannot be held over from one section into the next.
            if (steps.empty() || steps.back().kind == Step::Kind::Rest)
                throw DescriptionError(where, field, "\"-\" holds no note");
            step.kind = Step::Kind::Hold;
        } else {
            step.kind = Step::Kind::Play;
            std::size_t from = 0;
            // The loop also runs when from equals the size, so the empty piece after a trailing
            // '+' reaches ParseStepItem instead of being dropped. "C4:0.5+E4" is cut at 6 into
            // "C4:0.5" and "E4"; from then becomes 9, past the size of 9 minus none left, and the
            // level applies to C4 alone.
            while (from <= word.size()) {
                const std::size_t plus = std::min(word.find('+', from), word.size());
                step.items.push_back(
                    ParseStepItem(std::string_view(word).substr(from, plus - from), track, where, field));
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    if (steps.empty())
        throw DescriptionError(where, path, "has no steps");
    return steps;
}

// A section name or a hit token: 1 to 8 letters or digits.
inline bool IsSectionName(const std::string& name) {
    return !name.empty() && name.size() <= 8 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

// A token such as "C4" is refused because ParseStepItem tries hits before notes, and the hit would
// hide the note.
inline bool IsHitName(const std::string& name) {
    return IsSectionName(name) && !ParseNoteName(name);
}

// The order of reads matters: instrument and hits come before pattern and parts, whose tokens are
// resolved against them.
inline Track ParseTrack(const Json& value, const Instruments& instruments, const std::string& where,
                        const std::string& path) {
    ObjectReader reader(value, where, path);
    Track track;
    if (const Json* instrument = reader.Get("instrument"))
        track.instrument = ResolveVoice(*instrument, instruments, where, reader.Path("instrument"));
    if (const Json* hits = reader.Get("hits")) {
        if (!hits->is_object() || hits->empty())
            throw reader.Fail("hits", "must map tokens to voices");
        for (const auto& hit : hits->items()) {
            const std::string field = reader.Path("hits") + "." + hit.key();
            if (!IsHitName(hit.key()))
                throw DescriptionError(where, field,
                                       "a hit token is 1 to 8 letters or digits and not a note name");
            // The two lists grow together, so a token and its voices share one index.
            track.hitNames.push_back(hit.key());
            track.hits.push_back(ParseHit(hit.value(), instruments, where, field));
        }
    }
    track.volume = reader.Number("volume", track.volume, 0, 4);
    track.gate = reader.Number("gate", track.gate, 0.05, 1);
    track.strum = reader.Number("strum", track.strum, 0, 0.2);
    track.steps = ParsePattern(JoinPattern(reader.Require("pattern"), where, reader.Path("pattern")), track,
                               where, reader.Path("pattern"));
    if (const Json* parts = reader.Get("parts")) {
        if (!parts->is_object() || parts->empty())
            throw reader.Fail("parts", "must map section names to patterns");
        for (const auto& part : parts->items()) {
            const std::string field = reader.Path("parts") + "." + part.key();
            if (!IsSectionName(part.key()))
                throw DescriptionError(where, field, "a section name is 1 to 8 letters or digits");
            // A null part is stored as an empty list, which is not the same as leaving it out: the
            // track is then silent in that section instead of falling back to its pattern.
            track.parts[part.key()] =
                part.value().is_null()
                    ? std::vector<Step>{}
                    : ParsePattern(JoinPattern(part.value(), where, field), track, where, field);
        }
    }
    reader.Finish();
    return track;
}

// One entry of a form: "A", "A+5" or "B-2".
inline Pass ParsePass(const Json& value, const std::string& where, const std::string& field) {
    if (!value.is_string())
        throw DescriptionError(where, field, "must be a section name such as \"A\" or \"A+5\"");
    const std::string text = value.get<std::string>();
    // Without a sign this is npos, and substr takes the whole text as the section. For "B-2" it is
    // 1, which gives section "B", digits "2" and a move of -2.
    const std::size_t sign = text.find_first_of("+-");
    Pass pass{text.substr(0, sign), 0};
    if (!IsSectionName(pass.section))
        throw DescriptionError(where, field, "\"" + text + "\" does not start with a section name");
    if (sign != std::string::npos) {
        const std::string digits = text.substr(sign + 1);
        // At most two digits keeps std::stoi from overflowing; the test below then refuses 0 and
        // 25 to 99. Digits only means a second sign, as in "A+-5", fails.
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            throw DescriptionError(where, field, "\"" + text + "\" must move by 1 to 24 semitones");
        pass.transpose = std::stoi(digits) * (text[sign] == '-' ? -1 : 1);
        if (pass.transpose == 0 || std::abs(pass.transpose) > 24)
            throw DescriptionError(where, field, "\"" + text + "\" must move by 1 to 24 semitones");
    }
    return pass;
}

// Reads all tracks and the form first, then checks them against each other, since section lengths
// and transposed notes depend on both.
inline Song ParseSong(const Json& value, const Instruments& instruments, const std::string& where) {
    ObjectReader reader(value, where, "song");
    Song song;
    song.tempo = reader.RequiredNumber("tempo", 30, 300);
    song.stepsPerBeat = reader.Integer("stepsPerBeat", song.stepsPerBeat, 1, 8);
    song.swing = reader.Number("swing", song.swing, 0, 0.5);
    song.transpose = reader.Integer("transpose", song.transpose, -24, 24);
    const Json& tracks = reader.Require("tracks");
    if (!tracks.is_array() || tracks.empty())
        throw reader.Fail("tracks", "must be a list of at least one track");
    for (std::size_t i = 0; i < tracks.size(); ++i)
        song.tracks.push_back(ParseTrack(tracks[i], instruments, where, Indexed("song.tracks", i)));
    if (const Json* form = reader.Get("form")) {
        if (!form->is_array() || form->empty())
            throw reader.Fail("form", "must be a list of at least one section");
        for (std::size_t i = 0; i < form->size(); ++i)
            song.form.push_back(ParsePass((*form)[i], where, Indexed("song.form", i)));
    }
    // Collects the sections that are really played, so that a part with a mistyped section name is
    // reported instead of never being heard.
    std::set<std::string> sections;
    for (const Pass& pass : song.Passes())
        sections.insert(pass.section);
    for (std::size_t i = 0; i < song.tracks.size(); ++i)
        for (const auto& part : song.tracks[i].parts)
            if (sections.count(part.first) == 0)
                throw DescriptionError(where, Indexed("song.tracks", i) + ".parts." + part.first,
                                       "names a section the song's form never plays");
    for (const Pass& pass : song.Passes()) {
        // Patterns are never empty, so a total of 0 means that every track has a null part for
        // this section. Refusing it here also keeps silent sections out of the checks below.
        const int total = song.SectionSteps(pass.section);
        if (total == 0)
            throw DescriptionError(where, "song.form",
                                   "section \"" + pass.section + "\" is silent throughout");
        for (std::size_t i = 0; i < song.tracks.size(); ++i) {
            const std::vector<Step>& steps = song.tracks[i].PartFor(pass.section);
            // Compares storage to tell whether PartFor fell back to the pattern, so the message
            // names the right field. This works only while PartFor returns a reference to the
            // track's own list.
            const std::string field =
                Indexed("song.tracks", i) +
                (steps.data() == song.tracks[i].steps.data() ? ".pattern" : ".parts." + pass.section);
            // Shorter parts must fit a whole number of times into the section: with a total of 16,
            // 8 steps pass and 12 do not, as 4 would be left over. The emptiness test guards the
            // division, since a null part has size 0.
            if (!steps.empty() && total % steps.size() != 0)
                throw DescriptionError(where, field,
                                       std::to_string(steps.size()) + " steps do not divide the " +
                                           (song.form.empty() ? "song's " : "section's ") +
                                           std::to_string(total));
            // Both moves add up, and the check runs for each pass because one section may return
            // at another pitch. Note 100 with a song transpose of 5 passes at 105, but in a pass
            // "A+5" it reaches 110 and is refused. Items with a hit index are skipped.
            const int transpose = song.transpose + pass.transpose;
            for (const Step& step : steps)
                for (const StepItem& item : step.items)
                    if (item.hit < 0 && (item.midi + transpose < 12 || item.midi + transpose > 108))
                        throw DescriptionError(where, field, "a note lies outside C0..C8 once transposed");
        }
    }
    reader.Finish();
    return song;
}

inline Echo ParseEcho(const Json& value, const std::string& where) {
    ObjectReader reader(value, where, "echo");
    Echo echo;
    echo.delay = reader.RequiredNumber("delay", 0.001, 2);
    echo.feedback = reader.RequiredNumber("feedback", 0, 0.95);
    echo.count = reader.Integer("count", echo.count, 1, 16);
    reader.Finish();
    return echo;
}

// Gives the same name the same number on each run and platform, which std::hash does not promise.
// The multiplication is meant to wrap at 64 bits. A different hash would change the seed of every
// sound that sets none.
inline std::uint64_t HashName(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

inline Sound ParseSound(const Json& value, std::size_t index, const Instruments& instruments) {
    const std::string fallback = "sound " + std::to_string(index + 1);
    if (!value.is_object())
        throw DescriptionError(fallback, "", "must be an object");
    Sound sound;
    std::string where = fallback;
    // Looks at the name ahead of the normal read so that even a fault in it can be reported under
    // the sound's own name. If it is missing or not a string, the place stays "sound 3" for index
    // 2.
    if (const auto name = value.find("name"); name != value.end() && name->is_string())
        where = "sound \"" + name->get<std::string>() + "\"";
    ObjectReader reader(value, where, "");
    sound.name = reader.String("name");
    if (!IsSoundPath(sound.name))
        throw reader.Fail("name", "must be 1 to 64 letters, digits, '_' or '-', or such names joined by '/'");
    sound.loop = reader.Boolean("loop", false);
    sound.length = reader.OptionalNumber("length", 0.01, kMaxSoundLength);
    sound.peak = reader.Number("peak", sound.peak, 0.01, 1);
    sound.loudness = reader.OptionalNumber("loudness", -60, 0);
    // Seeding from the name keeps a sound's seed the same when others are added or the list is
    // reordered. An explicit seed replaces it.
    sound.seed = HashName(sound.name);
    if (const Json* seed = reader.Get("seed")) {
        // The parser stores whole numbers from 0 up as unsigned, so -1 and 2.0 both fail this
        // test.
        if (!seed->is_number_unsigned())
            throw reader.Fail("seed", "must be a whole number of at least 0");
        sound.seed = seed->get<std::uint64_t>();
    }
    if (const Json* layers = reader.Get("layers")) {
        if (!layers->is_array())
            throw reader.Fail("layers", "must be a list");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            ObjectReader layerReader((*layers)[i], where, Indexed("layers", i));
            Layer layer;
            // Voice fields and layer fields share one object and one reader, so Finish waits until
            // start and duration have been read too.
            layer.voice = ParseVoiceFields(layerReader);
            if (NeedsFreq(layer.voice) && !layer.voice.freq)
                throw layerReader.Fail("freq", "is missing");
            layer.start = layerReader.Number("start", 0, 0, kMaxSoundLength);
            layer.duration = layerReader.RequiredNumber("duration", 0, kMaxSoundLength);
            layerReader.Finish();
            sound.layers.push_back(std::move(layer));
        }
    }
    if (const Json* song = reader.Get("song"))
        sound.song = ParseSong(*song, instruments, where);
    if (const Json* echo = reader.Get("echo"))
        sound.echo = ParseEcho(*echo, where);
    reader.Finish();
    // An empty layers list counts as none, so it is accepted only beside a song.
    if (sound.layers.empty() && !sound.song)
        throw reader.Fail("layers", "a sound needs layers or a song");
    // These three tests leave one valid form for each case: a sound that does not loop gives no
    // length, a loop with a song takes its length from the song, and a loop of layers alone must
    // state it.
    if (sound.length && !sound.loop)
        throw reader.Fail("length", "only a loop has a set length");
    if (sound.loop && sound.length && sound.song)
        throw reader.Fail("length", "a looping song lasts as long as its pattern");
    if (sound.loop && !sound.length && !sound.song)
        throw reader.Fail("length", "is missing (a loop without a song needs one)");
    // Comes last because it needs the finished sound. Limits on single fields do not bound their
    // sum: a start and a duration may each be within kMaxSoundLength and together exceed it.
    if (SoundLength(sound, CollectEvents(sound)) > kMaxSoundLength)
        throw reader.Fail("", "lasts longer than " + Show(kMaxSoundLength) + " s");
    return sound;
}

} // namespace detail

// Parses the text, then the instruments, then the sounds in their listed order. The readers refer
// into root, which therefore has to live until the end.
inline Description ParseDescription(std::string_view text) {
    using detail::Json;
    Json root;
    try {
        // The arguments after the text mean no callback, exceptions on errors, and comments
        // skipped.
        root = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& error) { // a syntax error, or a number out of range
        throw DescriptionError("description", "", std::string("is not valid JSON: ") + error.what());
    }
    detail::ObjectReader reader(root, "description", "");
    detail::Instruments instruments;
    if (const Json* list = reader.Get("instruments")) {
        if (!list->is_object())
            throw reader.Fail("instruments", "must map names to voices");
        for (const auto& item : list->items())
            instruments[item.key()] =
                detail::ParseVoice(item.value(), "instrument \"" + item.key() + "\"", "");
    }
    const Json& sounds = reader.Require("sounds");
    if (!sounds.is_array() || sounds.empty())
        throw reader.Fail("sounds", "must be a list of at least one sound");
    // Called before the sounds are parsed, so an unknown field at the top is reported ahead of any
    // fault inside a sound.
    reader.Finish();
    Description description;
    std::set<std::string> names;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        Sound sound = detail::ParseSound(sounds[i], i, instruments);
        // insert reports false for a name already in the set. Two sounds of one name would share
        // one clip path, so the second is an error.
        if (!names.insert(sound.name).second)
            throw DescriptionError("sound \"" + sound.name + "\"", "name", "is used by an earlier sound too");
        description.sounds.push_back(std::move(sound));
    }
    return description;
}

} // namespace sfxsynth
