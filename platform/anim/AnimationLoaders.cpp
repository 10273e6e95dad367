/*
 * Registers the loaders that let Resources turn ".anim.json" and ".controller.json" files into
 * clips and controllers.
 */
#include "platform/anim/AnimationLoaders.h"

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Resources.h"
#include "platform/system/Result.h"

namespace platform {

void RegisterAnimationLoaders(Resources& resources) {
    resources.RegisterLoader<AnimationClip>(
        ".anim.json",
        [](Resources&, const AssetFile& file, std::string& error) -> std::shared_ptr<AnimationClip> {
            // The empty path keeps At from adding a prefix, so the error text carries no file name
            // of its own.
            auto clip = ParseClip(file.contents, "");
            error = clip.error;
            return clip.value;
        });
    resources.RegisterLoader<AnimatorController>(
        ".controller.json",
        [](Resources& r, const AssetFile& file, std::string& error) -> std::shared_ptr<AnimatorController> {
            // The callback sends the clip paths a controller names back through the same
            // Resources, where the loader registered above handles them.
            auto controller =
                ParseController(file.contents, "", [&r](const std::string& path, std::string& clipError) {
                    return r.Load<AnimationClip>(path, clipError);
                });
            error = controller.error;
            return controller.value;
        });
}

} // namespace platform
