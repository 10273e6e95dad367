/*
 * Spaces the children by setting their local x in two passes: the first counts those that take a
 * place, the second positions them using the same test.
 */
#include "platform/ui/RowLayout.h"

#include "platform/object/GameObject.h"

namespace platform {

MARLUNE_REGISTER(RowLayout)

namespace {
bool Placed(const Transform* child) {
    return child && child->gameObject().activeSelf() && !child->gameObject().destroyRequested();
}
} // namespace

void RowLayout::Arrange() {
    Transform& self = transform();
    int count = 0;
    for (int i = 0; i < self.childCount(); ++i)
        count += Placed(self.GetChild(i));
    // Three children at spacing 80 start at -80, then sit at 0 and 80.
    float x = -spacing * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.GetChild(i);
        if (!Placed(child))
            continue;
        Vec3 at = child->localPosition();
        child->SetLocalPosition({x, at.y, at.z});
        x += spacing;
    }
}

} // namespace platform
