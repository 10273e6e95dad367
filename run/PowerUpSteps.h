#pragma once
// The small steps the power-ups' parts share (run/PowerUps.h), each doing nothing without its
// label or controller.

#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

#include <string>

namespace game::powerups {

inline void ShowCount(const platform::Ref<platform::Text>& label, int count) {
    if (label)
        label->text = std::to_string(count);
}
inline void Play(const platform::Ref<platform::Animator>& animator, const char* state, int layer,
                 float from = 0) {
    if (animator)
        animator->Play(state, layer, from);
}
inline void SetFloat(const platform::Ref<platform::Animator>& animator, const char* parameter, float value) {
    if (animator)
        animator->SetFloat(parameter, value);
}

} // namespace game::powerups
