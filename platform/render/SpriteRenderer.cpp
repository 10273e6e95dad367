/*
 * Registers the sprite component, keeps its world bounds cached against the transform's stamp, and
 * joins or leaves the visibility pass as it is enabled or disabled.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/object/Services.h"
#include "platform/render/Visibility.h"

namespace platform {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    // Size is written through SetSize, so that a change also drops the cached bounds.
    t.PLATFORM_FIELD(sprite)
        .PLATFORM_FIELD(color)
        .PLATFORM_FIELD(sortingOrder)
        .PLATFORM_PROPERTY(size, SetSize)
        .PLATFORM_FIELD(flipX);
}

PLATFORM_REGISTER(SpriteRenderer)

Bounds2D SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.worldStamp();
    if (stamp != boundsStamp_) {
        bounds_ = MapBox(t.worldMatrix(), {0, 0}, size_).bounds();
        boundsStamp_ = stamp;
    }
    return bounds_;
}

void SpriteRenderer::SetSize(Vec2 size) {
    if (size == size_)
        return;
    size_ = size;
    boundsStamp_ = 0;
    // While disabled it needs no notice, because Add queues its entry for new bounds on enabling.
    if (isActiveAndEnabled())
        services().Get<Visibility>().Resized(*this);
}

void SpriteRenderer::OnEnable() {
    services().Get<Visibility>().Add(*this);
}
void SpriteRenderer::OnDisable() {
    services().Get<Visibility>().Remove(*this);
}

} // namespace platform
