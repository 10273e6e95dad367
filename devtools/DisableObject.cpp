/*
 * Clears the object's own active flag; nothing is destroyed.
 */
#include "devtools/DisableObject.h"

#include "platform/object/GameObject.h"

namespace game {

PLATFORM_REGISTER(DisableObject)

void DisableObject::Disable() {
    gameObject().SetActive(false);
}

} // namespace game
