#pragma once
// Turns a sound's layers and song into a flat list of timed voices.

#include "tools/sfxsynth/Model.h"
#include "tools/sfxsynth/Pitch.h"

#include <vector>

namespace sfxsynth {

// One voice to render: what, at which pitch, when and how long.
struct NoteEvent {
    const Voice* voice = nullptr; // points into the Sound it came from
    double freq = 0;              // Hz; 0 for white noise
    double start = 0;             // s from the start of the sound
    double gate = 0;              // s the gate stays open
    double gain = 1;              // linear, on top of the voice's own volume

    double Length() const { return gate + voice->envelope.release; } // s until silent
};

// Every voice of a sound in a fixed order: layers first, then the song pass by pass, track by track.
inline std::vector<NoteEvent> CollectEvents(const Sound& sound) {
    std::vector<NoteEvent> events;
    for (const Layer& layer : sound.layers)
        events.push_back({&layer.voice, layer.voice.freq.value_or(0), layer.start, layer.duration, 1});
    if (!sound.song)
        return events;
    const Song& song = *sound.song;
    const double step = song.StepLength();
    int offset = 0; // steps of the passes before this one
    for (const Pass& pass : song.Passes()) {
        const int length = song.SectionSteps(pass.section);
        for (const Track& track : song.tracks) {
            const std::vector<Step>& steps = track.PartFor(pass.section);
            const int count = static_cast<int>(steps.size());
            for (int at = 0; at < length && count > 0; ++at) {
                const Step& current = steps[at % count];
                if (current.kind != Step::Kind::Play)
                    continue;
                int held = 0;
                while ((at % count) + held + 1 < count &&
                       steps[(at % count) + held + 1].kind == Step::Kind::Hold)
                    ++held;
                const int index = offset + at;
                const double start = index * step + (index % 2 == 1 ? song.swing * step : 0);
                const double gate = (held + track.gate) * step;
                int chordIndex = 0;
                for (const StepItem& item : current.items) {
                    const double gain = item.velocity * track.volume;
                    if (item.hit >= 0) {
                        for (const Voice& voice : track.hits[item.hit])
                            events.push_back({&voice, voice.freq.value_or(0), start, gate, gain});
                        continue;
                    }
                    const double freq = MidiToHz(item.midi + song.transpose + pass.transpose);
                    events.push_back(
                        {&*track.instrument, freq, start + chordIndex * track.strum, gate, gain});
                    ++chordIndex;
                }
            }
        }
        offset += length;
    }
    return events;
}

// Length of the rendered clip in s: a loop's period, else until the last voice and echo fade.
inline double SoundLength(const Sound& sound, const std::vector<NoteEvent>& events) {
    if (sound.loop)
        return sound.length ? *sound.length : sound.song->StepCount() * sound.song->StepLength();
    double end = 0;
    for (const NoteEvent& event : events)
        end = std::max(end, event.start + event.Length());
    if (sound.echo)
        end += sound.echo->delay * sound.echo->count;
    return end;
}

} // namespace sfxsynth
