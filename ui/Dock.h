#pragma once
// Dock: the boat's own dock animation and the carousel's arming. The boat's controller has a
// state "Dock" on layer 0 whose playback speed is the float parameter "Dock": Enable plays it
// forwards and Disable backwards, each from where "Dock" stands (from its start or end when
// layer 0 plays another state), so a dock closed half-way open sails back from there.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Dock : public platform::Component {
    PLATFORM_COMPONENT(Dock)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<Dock>& t);

    // The dock opens: the carousel snaps to its nearest card on the next frame and the boat
    // sails into its dock pose.
    void Enable();
    // The dock closes: the selected boat's picture comes back and the boat sails out.
    void Disable();
};

} // namespace game
