#pragma once
// Image: a sprite drawn over its element's rectangle, tinted by a colour and optionally only
// partly filled (bars, round timers).

#include "platform/object/TypeBuilder.h"

#include <array>
#include <string>

namespace platform {

// How a partial fill shows: horizontal grows from the left edge, vertical from the bottom edge,
// radial360 clockwise from the top (twelve o'clock) around the centre.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

template <> struct EnumNames<FillMethod> {
    static constexpr std::array<const char*, 4> names{"none", "horizontal", "vertical", "radial360"};
};

class Image : public Component {
    PLATFORM_COMPONENT(Image)
public:
    std::string sprite;   // sprite name, a path under assets/art without ".svg"; empty: a plain rectangle
    Color color;          // multiplies the sprite
    float fillAmount = 1; // 0..1 of the fill method shown (values outside are taken as 0 or 1)
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false; // draw the sprite at its own proportions, centred in the rectangle
    bool raycastTarget = true;   // accepts pointer hits

    // fillAmount limited to 0..1; 1 when the fill method is none.
    float visibleFill() const;

    static void Describe(TypeBuilder<Image>& t);
};

} // namespace platform
