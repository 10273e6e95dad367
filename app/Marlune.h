#pragma once
// The game's identity, as the engine and its backends are told it.

#include "platform/engine/Application.h"

namespace marlune {

// Name, title, data folder, settings file, content root (the source tree's assets, compiled
// in) and the sea's blue where nothing is drawn.
platform::Application Description();

} // namespace marlune
