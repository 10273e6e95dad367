#pragma once
// Weekly: the weekly bottle hunt. Only the week check that the scene set-up calls is here so far,
// and it changes nothing yet, and the weekly page's countdown to next Monday, which Enable starts
// (the week cards are not drawn yet).

#include "platform/object/TypeBuilder.h"

namespace platform {
class Text;
}

namespace game {

class Scripts;

class Weekly : public platform::Component {
    MARLUNE_COMPONENT(Weekly)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Text> timer; // the countdown to next Monday on the weekly page
    unsigned long t = 0;                 // the countdown routine while the weekly page shows; 0: none

    static void Describe(platform::TypeBuilder<Weekly>& t);
    void CheckWeek();
    // The weekly page is shown: checks the week and starts the countdown.
    void Enable();
    // Stops the countdown.
    void Disable();
};

} // namespace game
