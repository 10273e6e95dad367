/*
 * Registers the sprite's fields by name and keeps the component entered with the engine's
 * visibility from OnEnable to OnDisable.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/engine/Engine.h"

namespace platform {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX);
}

MARLUNE_REGISTER(SpriteRenderer)

Bounds2D SpriteRenderer::bounds() const {
    // Worked out anew at each call, so a changed transform or size needs no update here.
    return MapBox(transform().worldMatrix(), {0, 0}, size).bounds();
}

void SpriteRenderer::OnEnable() {
    engine().visibility().Add(*this);
}
void SpriteRenderer::OnDisable() {
    engine().visibility().Remove(*this);
}

} // namespace platform
