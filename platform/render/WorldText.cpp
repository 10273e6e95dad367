#include "platform/render/WorldText.h"

namespace platform {

void WorldText::Describe(TypeBuilder<WorldText>& t) {
    t.MARLUNE_FIELD(text).MARLUNE_FIELD(color).MARLUNE_FIELD(size).MARLUNE_FIELD(bold).MARLUNE_FIELD(
        sortingOrder);
}

MARLUNE_REGISTER(WorldText)

} // namespace platform
