/*
 * Guards scene references so callers need no null tests: Show and PlayState do nothing for an
 * unset one, and Showing answers false.
 */
#include "core/NullSafe.h"

#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"

namespace game {

void Show(const Ref<platform::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

bool Showing(const Ref<platform::GameObject>& object) {
    return object && object->activeSelf();
}

void PlayState(platform::Animator* animator, const char* state, int layer) {
    if (animator)
        animator->Play(state, layer, 0);
}

} // namespace game
