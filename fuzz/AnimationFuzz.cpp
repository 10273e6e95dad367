// Animation clips and controllers: a JSON text gives a clip or a controller, or a reason.

#include "FuzzInput.h"
#include "platform/anim/AnimatorController.h"
#include "platform/system/Result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    auto clip = platform::ParseClip(text, "Fuzz");
    fuzz::Require(clip.Ok() == (clip.value != nullptr) && (clip.Ok() || !clip.error.empty()),
                  "a clip or a reason");
    auto controller =
        platform::ParseController(text, "Fuzz", [&](const std::string& path, std::string& error) {
            // Clips named by the controller are the input itself, read as a clip.
            platform::AssetRef<platform::AnimationClip> none;
            if (!clip.Ok())
                error = "no clip " + path;
            return none;
        });
    fuzz::Require(controller.Ok() || !controller.error.empty(), "a controller or a reason");
    return 0;
}
