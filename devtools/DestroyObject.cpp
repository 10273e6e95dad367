#include "devtools/DestroyObject.h"

#include "platform/engine/Engine.h"
#include "platform/object/World.h"

namespace game {

PLATFORM_REGISTER(DestroyObject)

void DestroyObject::Destroy() {
    engine().world().Destroy(&gameObject());
}

} // namespace game
