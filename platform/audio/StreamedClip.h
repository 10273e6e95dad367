#pragma once
// Clips that are not in the content's first download: the browser build fetches its music and
// ambient loops in the background once the game has started. In the place of such a clip's
// WAV file the content holds NAME.streamed, one JSON object saying where the sound is fetched
// from and how long it lasts:
//
//   {"url": "sounds/Music/Clips/1.mp3", "sampleRate": 22050, "channels": 1, "frames": 1543500}
//
// A streamed clip has its format and length but no samples; the backend that reads these
// files plays it from its own copy of the sound, silent until that has arrived.

#include "platform/audio/AudioClip.h"

#include <string>
#include <string_view>

namespace platform {

class Resources;
template <typename T> struct Result;

class StreamedClip final : public AudioClip {
public:
    // Where the sound is, relative to the page: plain path segments of letters, digits, '_',
    // '-' and '.', none of them empty, "." or "..".
    std::string url;
};

// Reads a NAME.streamed file's text; `path` is the clip's resource path. A malformed file, a
// url that is not a plain relative path, one or two channels, a rate of 8000 to 384000 Hz and
// at least one frame are checked, with a message naming the fault.
Result<StreamedClip> ParseStreamedClip(const std::string& text, std::string_view path);

// Registers the reader of NAME.streamed files as a loader of AudioClip assets, after the WAV
// reader: a clip whose WAV file is there is read from it.
void RegisterStreamedClipLoader(Resources& resources);

} // namespace platform
