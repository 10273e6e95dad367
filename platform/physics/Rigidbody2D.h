#pragma once
// Rigidbody2D: marks its object as a body. Every trigger shape on the object and below it in
// the hierarchy (down to the next body) belongs to it: the body's object hears the contacts of
// all its shapes, and its shapes never meet each other. The component's enabled flag does not
// matter. Bodies are not simulated: objects move only by their transforms.

#include "platform/object/TypeBuilder.h"

namespace platform {

class Rigidbody2D final : public Component {
    PLATFORM_COMPONENT(Rigidbody2D)
public:
    static void Describe(TypeBuilder<Rigidbody2D>&) {}
};

} // namespace platform
