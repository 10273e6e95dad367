/*
 * Flips the console's own active flag, on the backquote key or on request; an unset console is
 * ignored.
 */
#include "devtools/ConsoleToggle.h"

#include "platform/input/Input.h"

namespace game {

PLATFORM_REGISTER(ConsoleToggle)

void ConsoleToggle::Toggle() {
    if (console)
        console->SetActive(!console->activeSelf());
}

void ConsoleToggle::Update() {
    if (services().Get<platform::Input>().GetKeyDown(platform::Key::Backquote))
        Toggle();
}

} // namespace game
