#pragma once
// TextWrap: breaks a label into lines that fit a width, measured by the backend that draws them.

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

} // namespace platform
