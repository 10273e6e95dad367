#pragma once
// The backends the program chooses from. The headless one is linked in; the desktop one
// (window, sound, off-screen pictures) is the module marlune_desktop.so beside the
// executable, loaded the first time it is asked for, so a headless run without pictures never
// loads its libraries.

#include "platform/engine/Backend.h"

#include <string>

namespace marlune {

// The desktop backend, or null with the reason in `error` when its module cannot be loaded.
platform::Backend* Desktop(std::string& error);

} // namespace marlune
