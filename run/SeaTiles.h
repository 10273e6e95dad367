#pragma once
// The endless sea of the run and of the training: two tiles laid end to end, each moved ahead
// by two tile lengths once the boat has sailed far enough past it, so they leapfrog forever.

#include "platform/object/Transform.h"

#include <vector>

namespace game {

inline constexpr float kSeaPassed = 24.72f; // how far past a tile's centre the boat is when it moves
inline constexpr float kSeaAhead = 61.44f;  // how far it moves up: two tile lengths

// Moves every tile the boat (at world height `boatY`) has left behind up ahead of it.
inline void LeapfrogSea(const std::vector<platform::Ref<platform::Transform>>& sea, float boatY) {
    for (const auto& tile : sea)
        if (tile && boatY > tile->position().y + kSeaPassed)
            tile->TranslateWorld({0, kSeaAhead, 0});
}

} // namespace game
