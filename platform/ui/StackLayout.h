#pragma once
// StackLayout: lays its active children out in a column, in sibling order from the top: the
// first active child at the origin, each next one `spacing` reference pixels lower. Children
// keep their x. Showing, hiding or reordering a child (SetAsFirstSibling) moves the others up
// or down at the next frame's update, before anything is drawn.

#include "platform/object/TypeBuilder.h"

namespace platform {

class StackLayout : public Component {
    MARLUNE_COMPONENT(StackLayout)
public:
    float spacing = 100; // reference pixels from one child's position to the next

    static void Describe(TypeBuilder<StackLayout>& t) { t.MARLUNE_FIELD(spacing); }

    // Places the children now.
    void Arrange();
    void Update() override { Arrange(); }
};

} // namespace platform
