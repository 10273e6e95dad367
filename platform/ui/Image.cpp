/*
 * Registers Image's fields by name and reduces its fill settings to the share to draw.
 */
#include "platform/ui/Image.h"

#include "platform/object/EnumField.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Image::Describe(TypeBuilder<Image>& t) {
    t.PLATFORM_FIELD(sprite)
        .PLATFORM_FIELD(color)
        .PLATFORM_FIELD(fillAmount)
        .PLATFORM_FIELD(fillMethod)
        .PLATFORM_FIELD(preserveAspect)
        .PLATFORM_FIELD(raycastTarget);
}

PLATFORM_REGISTER(Image)

float Image::visibleFill() const {
    if (fillMethod == FillMethod::None)
        return 1;
    // Tested apart because std::clamp would hand NaN straight back; such a fill shows nothing.
    if (std::isnan(fillAmount))
        return 0;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace platform
