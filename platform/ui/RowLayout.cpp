#include "platform/ui/RowLayout.h"

#include "platform/object/GameObject.h"

#include <vector>

namespace platform {

MARLUNE_REGISTER(RowLayout)

void RowLayout::Arrange() {
    Transform& self = transform();
    std::vector<Transform*> placed;
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.GetChild(i);
        if (child && child->gameObject().activeSelf() && !child->gameObject().destroyRequested())
            placed.push_back(child);
    }
    const float first = -spacing * static_cast<float>(placed.size() - 1) / 2;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Vec3 at = placed[i]->localPosition();
        placed[i]->SetLocalPosition({first + spacing * static_cast<float>(i), at.y, at.z});
    }
}

} // namespace platform
