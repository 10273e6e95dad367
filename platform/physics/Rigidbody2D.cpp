#include "platform/physics/Rigidbody2D.h"

namespace platform {

MARLUNE_REGISTER(Rigidbody2D)

} // namespace platform
