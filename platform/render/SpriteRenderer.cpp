#include "platform/render/SpriteRenderer.h"

#include "platform/object/Services.h"
#include "platform/render/Visibility.h"

namespace platform {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.MARLUNE_FIELD(sprite)
        .MARLUNE_FIELD(color)
        .MARLUNE_FIELD(sortingOrder)
        .MARLUNE_FIELD(size)
        .MARLUNE_FIELD(flipX);
}

MARLUNE_REGISTER(SpriteRenderer)

Bounds2D SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.worldStamp();
    if (stamp != boundsStamp_ || size != boundsSize_) {
        bounds_ = MapBox(t.worldMatrix(), {0, 0}, size).bounds();
        boundsStamp_ = stamp;
        boundsSize_ = size;
    }
    return bounds_;
}

void SpriteRenderer::OnEnable() {
    services().Get<Visibility>().Add(*this);
}
void SpriteRenderer::OnDisable() {
    services().Get<Visibility>().Remove(*this);
}

} // namespace platform
