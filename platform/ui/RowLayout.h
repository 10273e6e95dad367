#pragma once
// RowLayout: lays its active children out in a row centred on its origin, in sibling order from
// the left, each next one `spacing` reference pixels further right. Children keep their y.
// Children on their way out (destroy asked) take no place. Runs at every frame's update.

#include "platform/object/TypeBuilder.h"

namespace platform {

class RowLayout : public Component {
    MARLUNE_COMPONENT(RowLayout)
public:
    float spacing = 80; // reference pixels from one child's position to the next

    static void Describe(TypeBuilder<RowLayout>& t) { t.MARLUNE_FIELD(spacing); }
    // Places the children now.
    void Arrange();
    void Update() override { Arrange(); }
};

} // namespace platform
