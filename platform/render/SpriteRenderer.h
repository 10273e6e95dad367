#pragma once
// SpriteRenderer: draws a sprite in the world at its object's transform, centred on the
// object. It is drawn while enabled on an active object; higher sorting orders draw on top.

#include "platform/object/TypeBuilder.h"
#include "platform/physics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class SpriteRenderer final : public Component {
    PLATFORM_COMPONENT(SpriteRenderer)
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    std::string sprite;   // picture name, drawn from assets/art/NAME.svg; empty draws nothing
    Color color;          // tint multiplied into the picture; white leaves it as drawn
    int sortingOrder = 0; // draw order among sprites, higher on top
    bool flipX = false;   // mirrored left to right

    // Drawn width and height in world units before the transform's scale.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    // The drawn rectangle's axis-aligned bounds in the world; kept until the transform (or a
    // parent) moves or the size changes.
    Bounds2D bounds() const;
    // Seen by the main camera at the last visibility pass (frame step 7).
    bool isVisible() const { return visible_; }

    // Registration with the visibility pass.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Visibility;
    Vec2 size_{1, 1};
    size_t visibilitySlot_ = ~size_t{0}; // slot in the visibility pass while registered
    bool visible_ = false;
    mutable Bounds2D bounds_; // cached for the world stamp below (0: to be made)
    mutable std::uint64_t boundsStamp_ = 0;
};

} // namespace platform
