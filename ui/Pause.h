#pragma once
// Pause: pausing a run.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/Button.h"

namespace game {

class Scripts;

class Pause : public platform::Component {
    MARLUNE_COMPONENT(Pause)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Button>
        pauseButton; // the run bar's pause button; off between a crash and the rebirth

    static void Describe(platform::TypeBuilder<Pause>& t);
};

} // namespace game
