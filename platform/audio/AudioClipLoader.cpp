/*
 * Makes ParseWav the loader for ".wav" assets. The current backend is asked at load time whether
 * it plays samples, and its answer sets both the read size and whether samples are kept. The two
 * must agree, since ParseWav refuses to take samples from a partial file.
 */
#include "platform/audio/AudioClipLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Resources.h"
#include "platform/system/Result.h"

namespace platform {
namespace {

bool PlaysSamples(Resources& resources) {
    return resources.services().Get<AudioSystem>().backend().playsSamples();
}

} // namespace

void RegisterAudioClipLoader(Resources& resources) {
    resources.RegisterLoader<AudioClip>(
        ".wav",
        [](Resources& resources, const AssetFile& file, std::string& error) -> std::shared_ptr<AudioClip> {
            std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.contents.data()),
                                                file.contents.size());
            // The file's full size goes along because `contents` may be just its head.
            Result<AudioClip> clip = ParseWav(bytes, file.path, PlaysSamples(resources), file.size);
            if (!clip.Ok()) {
                error = clip.error;
                return nullptr;
            }
            return std::make_shared<AudioClip>(std::move(clip.value));
        },
        "sounds/",
        // A backend that plays nothing needs the format and length: the head of the file.
        [](Resources& resources) { return PlaysSamples(resources) ? 0 : kWavHeadBytes; });
}

} // namespace platform
