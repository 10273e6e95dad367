/*
 * Registers the component and notes each marked event with the current state, or "-" without an
 * Animator.
 */
#include "Listener.h"

namespace test {

PLATFORM_REGISTER(Listener)

void Listener::Mark(const std::string& label) {
    auto* animator = gameObject().GetComponent<platform::Animator>();
    heard.push_back(label + "@" + (animator ? animator->CurrentStateName(0) : std::string("-")));
}

} // namespace test
