#pragma once
// The game's side of a test script's commands, shared by every program that runs scripts:
// the active scene's name, the dump of the open panels, the game state and the boat, and the
// autopilot. Each program adds its own screenshot.

#include "platform/headless/ScriptLoop.h"

#include <cstdint>

namespace platform {
class Engine;
} // namespace platform

namespace marlune {

platform::HeadlessHooks ScriptHooks(platform::Engine& engine, std::uint64_t seed);

} // namespace marlune
