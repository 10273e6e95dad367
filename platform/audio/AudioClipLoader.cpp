#include "platform/audio/AudioClipLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Resources.h"

namespace platform {

void RegisterAudioClipLoader(Resources& resources) {
    resources.RegisterLoader<AudioClip>(
        ".wav",
        [](Resources& resources, const AssetFile& file, std::string& error) -> std::shared_ptr<AudioClip> {
            std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.contents.data()),
                                                file.contents.size());
            const bool withSamples = resources.services().Get<AudioSystem>().backend().playsSamples();
            Result<AudioClip> clip = ParseWav(bytes, file.path, withSamples);
            if (!clip.Ok()) {
                error = clip.error;
                return nullptr;
            }
            return std::make_shared<AudioClip>(std::move(clip.value));
        },
        "sounds/");
}

} // namespace platform
