#pragma once
// Degenerator: the end marker of a segment. On its first frame it becomes the generator's end
// point and has a pickup placed in one of its children (the pickup slots); once the boat is
// 10 units past it, it destroys its whole segment.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Degenerator : public platform::Component {
    PLATFORM_COMPONENT(Degenerator)
public:
    platform::Ref<Scripts> s; // found on the first frame: the object tagged "Scripts"

    static void Describe(platform::TypeBuilder<Degenerator>& t);

    void Start() override;
    void Update() override;
};

} // namespace game
