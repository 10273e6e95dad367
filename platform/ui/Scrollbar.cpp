/*
 * Hands a set value to the linked scroll view while that is enabled, or else straight to Store,
 * which keeps it and anchors the handle.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace platform {

PLATFORM_REGISTER(Scrollbar)

void Scrollbar::SetValue(float value) {
    if (std::isnan(value))
        return;
    ScrollRect* linked = owner_.Get();
    if (linked && linked->isActiveAndEnabled() && linked->horizontalScrollbar() == this) {
        linked->SetHorizontalNormalizedPosition(value); // stores the position it reached back here
        return;
    }
    Store(std::clamp(value, 0.0f, 1.0f));
}

void Scrollbar::Store(float value) {
    value_ = value;
    if (UiRect* h = handle.Get()) {
        float share = std::clamp(size, 0.0f, 1.0f);
        // Value 0.5 with share 0.2 spans the anchors 0.4 to 0.6.
        h->anchorMin.x = std::clamp(value, 0.0f, 1.0f) * (1 - share);
        h->anchorMax.x = h->anchorMin.x + share;
    }
}

} // namespace platform
