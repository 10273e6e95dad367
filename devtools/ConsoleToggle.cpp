#include "devtools/ConsoleToggle.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace game {

PLATFORM_REGISTER(ConsoleToggle)

void ConsoleToggle::Toggle() {
    if (console)
        console->SetActive(!console->activeSelf());
}

void ConsoleToggle::Update() {
    if (engine().input().GetKeyDown(platform::Key::Backquote))
        Toggle();
}

} // namespace game
