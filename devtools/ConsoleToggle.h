#pragma once
// ConsoleToggle: shows and hides the developer console, by its on-screen button or the
// backquote key. It sits on the developer tools, so it works only in developer mode.

#include "platform/object/TypeBuilder.h"

namespace game {

class ConsoleToggle : public platform::Component {
    PLATFORM_COMPONENT(ConsoleToggle)
public:
    platform::Ref<platform::GameObject> console; // the console's panel

    static void Describe(platform::TypeBuilder<ConsoleToggle>& t) {
        t.PLATFORM_FIELD(console).PLATFORM_OPERATION(Toggle);
    }

    void Toggle();          // shows the console when hidden, hides it when shown
    void Update() override; // the backquote key
};

} // namespace game
