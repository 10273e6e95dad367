#include "devtools/DisableObject.h"

#include "platform/object/GameObject.h"

namespace game {

MARLUNE_REGISTER(DisableObject)

void DisableObject::Disable() {
    gameObject().SetActive(false);
}

} // namespace game
