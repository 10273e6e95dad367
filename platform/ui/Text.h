#pragma once
// Text: a label drawn inside its element's rectangle. Lines break at "\n" and, with `wrap`,
// also at the spaces where a line would be wider than the rectangle (a word wider than the
// rectangle is cut between letters). With `shrinkToFit` a text that would spill over the
// rectangle (a line too wide, or too many lines) is drawn smaller until it fits, down to a
// quarter of its size. Both measure the glyphs the backend draws. A `shadow` colour that is not
// transparent draws a copy of the text under it, a little down and to the right, so that it
// reads over a busy background.

#include "platform/object/TypeBuilder.h"

#include <array>
#include <string>

namespace platform {

// Where the block of lines sits in the rectangle; each line is aligned the same way horizontally.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <> struct EnumNames<TextAlignment> {
    static constexpr std::array<const char*, 9> names{
        "top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"};
};

// The alignment as fractions of the rectangle: x 0 left, 0.5 centre, 1 right; y 0 bottom,
// 0.5 middle, 1 top. Place the text block so that this point of it meets this point of the
// rectangle.
Vec2 AlignmentPoint(TextAlignment alignment);

class Text : public Component {
    PLATFORM_COMPONENT(Text)
public:
    std::string text;
    Color color;
    float fontSize = 40;   // reference pixels (line height = font size on the canvas scale)
    float lineSpacing = 1; // the distance from line to line, in font sizes
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    bool wrap = false;          // break lines to the rectangle's width
    bool shrinkToFit = false;   // draw smaller rather than spill over the rectangle
    bool raycastTarget = false; // accepts pointer hits; labels let the pointer through by default
    Color shadow{0, 0, 0, 0};   // transparent: none

    // How far the shadow falls, right and down, as a share of the line height.
    static constexpr float kShadowOffset = 0.06f;

    static void Describe(TypeBuilder<Text>& t);
};

} // namespace platform
