#pragma once
// Loading audio clips by resource path: the clip "Coin" is the file sounds/Coin.wav under
// the content root.

namespace platform {

class Resources;

// Registers the WAV reader as the loader of AudioClip assets. Clips loaded while the audio
// backend plays no samples (the headless recorder) keep only their format and length.
void RegisterAudioClipLoader(Resources& resources);

} // namespace platform
