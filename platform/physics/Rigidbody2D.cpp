/*
 * Registers the component type, which holds no fields or logic.
 */
#include "platform/physics/Rigidbody2D.h"

namespace platform {

PLATFORM_REGISTER(Rigidbody2D)

} // namespace platform
