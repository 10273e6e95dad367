#pragma once
// Scrollbar: a value from 0 to 1 and a handle showing it. Linked to a ScrollRect (through its
// horizontalScrollbar) the value is the scroll view's horizontal normalized position both ways:
// the scroll view writes it whenever its content moves, and setting it moves the content.
// Unlinked it keeps the value itself, limited to 0..1. The bar does not take drags itself.

#include "platform/ui/UiRect.h"

namespace platform {

class ScrollRect;

class Scrollbar : public Component {
    PLATFORM_COMPONENT(Scrollbar)
public:
    Ref<UiRect> handle; // placed along the bar by the value; may be null
    float size = 0.2f;  // the handle's share of the bar, 0..1 (set by a linked scroll view)

    float value() const { return value_; }
    void SetValue(float value);
    // The scroll view this bar is linked to, or null.
    ScrollRect* scrollRect() const { return owner_.Get(); }

    static void Describe(TypeBuilder<Scrollbar>& t) {
        t.PLATFORM_FIELD(handle).PLATFORM_FIELD(size).PLATFORM_PROPERTY(value, SetValue);
    }

private:
    friend class ScrollRect;
    // Keeps a value without moving the linked content, and places the handle.
    void Store(float value);

    float value_ = 0;
    Ref<ScrollRect> owner_;
};

} // namespace platform
