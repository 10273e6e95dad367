#pragma once
// The null-safe uses of the references a scene may leave unset: an unset object or animator is
// passed over.

#include "core/SceneRefs.h"

namespace platform {
class Animator;
class GameObject;
} // namespace platform

namespace game {

// Shows or hides `object`.
void Show(const Ref<platform::GameObject>& object, bool on);
// Whether `object` is set and shown itself (its parents may still hide it).
bool Showing(const Ref<platform::GameObject>& object);
// Plays `state` on `layer` of `animator` from its start.
void PlayState(platform::Animator* animator, const char* state, int layer);

} // namespace game
