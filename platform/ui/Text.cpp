#include "platform/ui/Text.h"

namespace platform {

PLATFORM_REGISTER(Text)

Vec2 AlignmentPoint(TextAlignment alignment) {
    int i = static_cast<int>(alignment);
    return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}

} // namespace platform
