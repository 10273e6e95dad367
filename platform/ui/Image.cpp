#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

PLATFORM_REGISTER(Image)

float Image::visibleFill() const {
    if (fillMethod == FillMethod::None)
        return 1;
    if (std::isnan(fillAmount))
        return 0;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace platform
