#pragma once
// StackLayout: lays its active children out along one axis in sibling order, each next one
// `spacing` reference pixels further on: a column runs down from the top, a row runs right
// from the left. `align` start puts the first child at the origin; centre centres the whole run
// on it. Children keep their place across the axis. Children on their way out (destroy asked)
// take no place. Showing, hiding or reordering a child (SetAsFirstSibling) moves the others at
// the next frame's update, before anything is drawn.

#include "platform/object/TypeBuilder.h"

#include <array>

namespace platform {

enum class StackAxis { Column, Row };
enum class StackAlign { Start, Centre };

template <> struct EnumNames<StackAxis> {
    static constexpr std::array<const char*, 2> names{"column", "row"};
};
template <> struct EnumNames<StackAlign> {
    static constexpr std::array<const char*, 2> names{"start", "centre"};
};

class StackLayout : public Component {
    PLATFORM_COMPONENT(StackLayout)
public:
    StackAxis axis = StackAxis::Column;
    StackAlign align = StackAlign::Start;
    float spacing = 100; // reference pixels from one child's position to the next

    static void Describe(TypeBuilder<StackLayout>& t);

    // Places the children now.
    void Arrange();
    void Update() override { Arrange(); }
};

} // namespace platform
