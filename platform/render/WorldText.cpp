/*
 * Registers the WorldText component and describes its five public fields to the type builder.
 */
#include "platform/render/WorldText.h"

namespace platform {

void WorldText::Describe(TypeBuilder<WorldText>& t) {
    t.PLATFORM_FIELD(text).PLATFORM_FIELD(color).PLATFORM_FIELD(size).PLATFORM_FIELD(bold).PLATFORM_FIELD(
        sortingOrder);
}

PLATFORM_REGISTER(WorldText)

} // namespace platform
