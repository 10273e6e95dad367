#pragma once
// WorldText: one line of text drawn in the world, centred on its object, through the main
// camera like a sprite: it moves, turns and scales with its transform. It is drawn while
// enabled on an active object, among the sprites by sortingOrder (after the sprites of the same
// order), so a label on a picture takes an order above the picture's.

#include "platform/object/TypeBuilder.h"

#include <string>

namespace platform {

class WorldText final : public Component {
    PLATFORM_COMPONENT(WorldText)
public:
    static void Describe(TypeBuilder<WorldText>& t);

    std::string text;     // UTF-8; empty draws nothing
    Color color;          // of the glyphs
    float size = 0.5f;    // line height in world units before the transform's scale
    bool bold = true;     // the heavy face
    int sortingOrder = 0; // draw order among the world's sprites and texts, higher on top
};

} // namespace platform
