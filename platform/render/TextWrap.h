#pragma once
// TextWrap: fits a label to its rectangle, measured by the backend that draws it: lines broken
// to the width, and a smaller size where the text would still spill over.

#include "platform/object/Vector.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The width one line (no '\n') takes when drawn, in the same units as the width it must fit.
using LineWidth = std::function<float(std::string_view line)>;

// Writes `text` into `out` with a '\n' wherever a line would be wider than `maxWidth`. Lines
// break at spaces, the spaces at a break dropped; a word wider than `maxWidth` on its own is
// cut between characters (UTF-8 sequences kept whole), at least one character a line. The
// text's own '\n' stay. A `maxWidth` that is not positive leaves the text as it is.
void WrapText(std::string_view text, float maxWidth, const LineWidth& width, std::string& out);

// The width one line takes at a font size of `fontPixels`.
using SizedLineWidth = std::function<float(std::string_view line, float fontPixels)>;

// Lays `text` out in a `box` (width, height) at a font size of `fontPixels`, lines `lineSpacing`
// font sizes apart: its lines go to `lines`, wrapped to the box's width when `wrap`. When
// `shrink`, the size is brought down until every line fits the width and all of them the height,
// but not below kSmallestFit of it. Returns the font size to draw them at.
inline constexpr float kSmallestFit = 0.25f;
float FitText(std::string_view text, Vec2 box, float fontPixels, float lineSpacing, bool wrap, bool shrink,
              const SizedLineWidth& width, std::string& lines);

} // namespace platform
