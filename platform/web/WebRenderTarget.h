#pragma once
// WebRenderTarget: the RenderTarget of the page's canvas (Canvas 2D). Pictures are the same
// SVG files as the desktop's, rasterised by the browser at the size the screen needs and
// kept while in use; text is drawn in the same DejaVu fonts. Colours tint pictures by
// multiplying, alpha goes through the canvas's global alpha; cut or turned pictures are drawn
// under a transform and, when only part of them shows (fills), clipped to their polygon.

#include "platform/render/RenderTarget.h"

#include <string>
#include <unordered_map>

namespace platform {

class WebRenderTarget final : public RenderTarget {
public:
    Vec2 size() const override;
    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    float LineWidth(std::string_view line, float fontPixels, bool bold) override;
    void PushClip(const ClipRect& rect) override;
    void PopClip() override;
    void EndFrame() override;

private:
    int SpriteId(const Sprite& sprite);

    struct Known {
        std::string path; // tells a sprite from a later one at the same address
        int id = 0;
    };
    std::unordered_map<const Sprite*, Known> ids_;
};

} // namespace platform
