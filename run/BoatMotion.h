#pragma once
// The boat's motion step, once a frame: the run's root moves forward at `speed` over the two
// leapfrogging sea tiles, and (outside developer mode, where the speed stays put) the speed
// follows the phase the boat is in: the launch eases it to minSpeed, then it climbs slowly toward
// maxSpeed; a mask dive or a comet flight glides the boat's sprite to its target height and the
// speed to its target, and ends back at the surface; an island crash skids the root to a stop;
// a whirlpool spins the boat into its centre and shrinks it.

namespace game {

class PlayerController;

void MoveBoat(PlayerController& pc, float dt);

} // namespace game
