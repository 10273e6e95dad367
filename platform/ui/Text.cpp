/*
 * Registers Text's fields by name and maps an alignment to a point in the unit square.
 */
#include "platform/ui/Text.h"

#include "platform/object/EnumField.h"

namespace platform {

void Text::Describe(TypeBuilder<Text>& t) {
    t.PLATFORM_FIELD(text)
        .PLATFORM_FIELD(color)
        .PLATFORM_FIELD(fontSize)
        .PLATFORM_FIELD(lineSpacing)
        .PLATFORM_FIELD(alignment)
        .PLATFORM_FIELD(bold)
        .PLATFORM_FIELD(wrap)
        .PLATFORM_FIELD(shrinkToFit)
        .PLATFORM_FIELD(raycastTarget)
        .PLATFORM_FIELD(shadow);
}

PLATFORM_REGISTER(Text)

Vec2 AlignmentPoint(TextAlignment alignment) {
    int i = static_cast<int>(alignment);
    // Three columns to a row, rows from the top: index 5 is column 2 of row 1, so {1, 0.5}.
    return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}

} // namespace platform
