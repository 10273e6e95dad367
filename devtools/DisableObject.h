#pragma once
// DisableObject: lets a reused effect hide itself. An animation event at the end of the effect's
// clip calls Disable; whoever shows the effect again activates the object and replays the clip.

#include "platform/object/TypeBuilder.h"

namespace game {

class DisableObject : public platform::Component {
    PLATFORM_COMPONENT(DisableObject)
public:
    static void Describe(platform::TypeBuilder<DisableObject>& t) { t.PLATFORM_OPERATION(Disable); }
    // Deactivates this component's own scene object.
    void Disable();
};

} // namespace game
