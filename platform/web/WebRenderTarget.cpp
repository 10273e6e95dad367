#include "platform/web/WebRenderTarget.h"

#include "platform/render/Sprite.h"
#include "platform/web/WebBridge.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool Near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

// The affine map from picture coordinates (u, v) to the target through three corners of
// the polygon; false when their pictures' points are in a line.
bool UvToTarget(const SpriteVertex& p0, const SpriteVertex& p1, const SpriteVertex& p2, float m[6]) {
    const float du1 = p1.uv.x - p0.uv.x, dv1 = p1.uv.y - p0.uv.y;
    const float du2 = p2.uv.x - p0.uv.x, dv2 = p2.uv.y - p0.uv.y;
    const float det = du1 * dv2 - du2 * dv1;
    if (std::abs(det) < 1e-9f)
        return false;
    const float dx1 = p1.position.x - p0.position.x, dy1 = p1.position.y - p0.position.y;
    const float dx2 = p2.position.x - p0.position.x, dy2 = p2.position.y - p0.position.y;
    // [a c; b d] * [du; dv] = [dx; dy] for both edges.
    m[0] = (dx1 * dv2 - dx2 * dv1) / det;
    m[2] = (dx2 * du1 - dx1 * du2) / det;
    m[1] = (dy1 * dv2 - dy2 * dv1) / det;
    m[3] = (dy2 * du1 - dy1 * du2) / det;
    m[4] = p0.position.x - m[0] * p0.uv.x - m[2] * p0.uv.y;
    m[5] = p0.position.y - m[1] * p0.uv.x - m[3] * p0.uv.y;
    return true;
}

// Whether the polygon is the whole of its pictures' rectangle u0..u1 x v0..v1 (four corners,
// each a corner of that rectangle), so nothing needs clipping.
bool CoversUvRect(const SpriteDraw& d, float u0, float v0, float u1, float v1) {
    if (d.vertexCount != 4)
        return false;
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv = d.vertices[i].uv;
        const bool onU = Near(uv.x, u0) || Near(uv.x, u1), onV = Near(uv.y, v0) || Near(uv.y, v1);
        corners += onU && onV ? 1 << ((Near(uv.x, u1) ? 1 : 0) + (Near(uv.y, v1) ? 2 : 0)) : 0;
    }
    return corners == 0b1111;
}

} // namespace

Vec2 WebRenderTarget::size() const {
    return {static_cast<float>(web_canvas_width()), static_cast<float>(web_canvas_height())};
}

void WebRenderTarget::BeginFrame(Color clear) {
    web_begin_frame(clear.r, clear.g, clear.b, clear.a);
}

int WebRenderTarget::SpriteId(const Sprite& sprite) {
    Known& known = ids_[&sprite];
    if (known.id == 0 || known.path != sprite.path) {
        known.path = sprite.path;
        known.id = web_sprite(sprite.svg.data(), static_cast<int>(sprite.svg.size()));
    }
    return known.id;
}

void WebRenderTarget::DrawSprite(const SpriteDraw& d) {
    const int n = std::min(d.vertexCount, SpriteDraw::kMaxVertices);
    if (n < 3 || !(d.color.a > 0))
        return;
    float points[2 * SpriteDraw::kMaxVertices];
    for (int i = 0; i < n; ++i) {
        points[2 * i] = d.vertices[i].position.x;
        points[2 * i + 1] = d.vertices[i].position.y;
    }
    if (!d.sprite) {
        web_fill_polygon(points, n, d.color.r, d.color.g, d.color.b, d.color.a);
        return;
    }
    float m[6];
    bool mapped = false;
    for (int i = 1; i + 1 < n && !mapped; ++i)
        mapped = UvToTarget(d.vertices[0], d.vertices[i], d.vertices[i + 1], m);
    if (!mapped)
        return; // no area of the picture shows
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int i = 0; i < n; ++i) {
        u0 = std::min(u0, d.vertices[i].uv.x);
        u1 = std::max(u1, d.vertices[i].uv.x);
        v0 = std::min(v0, d.vertices[i].uv.y);
        v1 = std::max(v1, d.vertices[i].uv.y);
    }
    const bool whole = CoversUvRect(d, u0, v0, u1, v1);
    // Unturned (perhaps mirrored) and whole: drawn at whole-pixel edges.
    const bool upright = whole && Near(m[1], 0) && Near(m[2], 0) && !Near(m[0], 0) && !Near(m[3], 0);
    Vec2 raster = d.rasterSize;
    if (upright && u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1)
        // The very size it covers between its rounded edges: copied without scaling.
        raster = {std::abs(std::round(m[4] + m[0]) - std::round(m[4])),
                  std::abs(std::round(m[5] + m[3]) - std::round(m[5]))};
    web_draw_sprite(SpriteId(*d.sprite), raster.x, raster.y, u0, v0, u1, v1, m, d.color.r, d.color.g,
                    d.color.b, d.color.a, whole ? nullptr : points, whole ? 0 : n, upright ? 1 : 0);
}

void WebRenderTarget::DrawText(const TextDraw& d) {
    if (d.text.empty() || !(d.fontPixels > 0) || !(d.color.a > 0))
        return;
    web_draw_text(d.text.data(), static_cast<int>(d.text.size()), d.fontPixels, d.lineSpacing, d.bold ? 1 : 0,
                  d.color.r, d.color.g, d.color.b, d.color.a, d.rectMin.x, d.rectMin.y, d.rectSize.x,
                  d.rectSize.y, d.alignment.x, d.alignment.y, d.pivot.x, d.pivot.y, d.rotation);
}

float WebRenderTarget::LineWidth(std::string_view line, float fontPixels, bool bold) {
    if (line.empty() || !(fontPixels > 0))
        return 0;
    return web_text_width(line.data(), static_cast<int>(line.size()), fontPixels, bold ? 1 : 0);
}

void WebRenderTarget::PushClip(const ClipRect& rect) {
    // Whole pixels, as the desktop clips.
    const float x0 = std::round(rect.min.x), y0 = std::round(rect.min.y);
    const float x1 = std::round(rect.min.x + rect.size.x), y1 = std::round(rect.min.y + rect.size.y);
    web_push_clip(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void WebRenderTarget::PopClip() {
    web_pop_clip();
}

void WebRenderTarget::EndFrame() {
    web_end_frame();
}

} // namespace platform
