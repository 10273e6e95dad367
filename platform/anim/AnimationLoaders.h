#pragma once
// Loading animation assets by resource path: the clip "Boat/Sank" is the file
// Boat/Sank.anim.json and the controller "Music/Animations/Music" the file
// Music/Animations/Music.controller.json under the content root.

namespace platform {

class Resources;

// Registers the loaders of AnimationClip and AnimatorController assets. Clips a controller
// names by path are loaded (and shared) through the same resource layer.
void RegisterAnimationLoaders(Resources& resources);

} // namespace platform
