#pragma once
// DestroyObject: lets an effect remove itself. An animation event at the end of the effect's clip
// calls Destroy, and the object (with its children) goes at the end of the frame.

#include "platform/object/TypeBuilder.h"

namespace game {

class DestroyObject : public platform::Component {
    PLATFORM_COMPONENT(DestroyObject)
public:
    static void Describe(platform::TypeBuilder<DestroyObject>& t) { t.PLATFORM_OPERATION(Destroy); }
    // Destroys this component's own scene object.
    void Destroy();
};

} // namespace game
