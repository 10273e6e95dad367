#pragma once
// The desktop backend as a whole: its window loop and its off-screen pictures, behind the
// engine's Backend interface. Built into a module of its own, it is reached through the C
// entry kBackendEntry; linked into a program, through DesktopBackend().

#include "platform/engine/Backend.h"

namespace platform {

// The one desktop backend.
Backend& DesktopBackend();

} // namespace platform
