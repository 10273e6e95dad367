/*
 * Places children by setting one local coordinate, x for a row or y for a column, and leaves the
 * others. Arrange counts the children that take a place, then walks them again with the same test,
 * stepping by spacing.
 */
#include "platform/ui/StackLayout.h"

#include "platform/object/EnumField.h"

#include "platform/object/GameObject.h"

namespace platform {

void StackLayout::Describe(TypeBuilder<StackLayout>& t) {
    t.PLATFORM_FIELD(axis).PLATFORM_FIELD(align).PLATFORM_FIELD(spacing);
}

PLATFORM_REGISTER(StackLayout)

namespace {
bool Placed(const Transform* child) {
    return child && child->gameObject().activeSelf() && !child->gameObject().destroyRequested();
}
} // namespace

void StackLayout::Arrange() {
    Transform& self = transform();
    int count = 0;
    for (int i = 0; i < self.childCount(); ++i)
        count += Placed(self.GetChild(i));
    // Distance along the axis: rightward for a row, downward for a column.
    float along = align == StackAlign::Centre ? -spacing * static_cast<float>(count - 1) / 2 : 0;
    // Centred, three children at spacing 100 get distances of -100, 0 and 100.
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.GetChild(i);
        if (!Placed(child))
            continue;
        Vec3 at = child->localPosition();
        if (axis == StackAxis::Row)
            at.x = along;
        else
            at.y = -along;
        child->SetLocalPosition(at);
        along += spacing;
    }
}

} // namespace platform
