#include "platform/ui/StackLayout.h"

#include "platform/object/GameObject.h"

namespace platform {

MARLUNE_REGISTER(StackLayout)

void StackLayout::Arrange() {
    Transform& self = transform();
    int place = 0;
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.GetChild(i);
        if (!child || !child->gameObject().activeSelf())
            continue;
        Vec3 at = child->localPosition();
        child->SetLocalPosition({at.x, -spacing * static_cast<float>(place++), at.z});
    }
}

} // namespace platform
