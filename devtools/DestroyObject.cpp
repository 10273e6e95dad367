/*
 * Asks the object's world to destroy it, this component included.
 */
#include "devtools/DestroyObject.h"

#include "platform/object/World.h"

namespace game {

PLATFORM_REGISTER(DestroyObject)

void DestroyObject::Destroy() {
    gameObject().world().Destroy(&gameObject());
}

} // namespace game
