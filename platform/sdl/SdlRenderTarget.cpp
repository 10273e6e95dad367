/*
 * Draws sprites, text and nested clips through an SDL renderer, over the whole output or inside
 * the centred game column. BeginFrame comes first, as it clears the picture and sets the viewport
 * that all later positions are relative to; EndFrame drops the clips and tells both texture caches
 * that the frame is over. Draw calls take textures from those caches, tint them and copy them,
 * falling back to triangles for sprites that are not upright rectangles. The clip stack decides
 * both SDL's clip rectangle and whether a draw is skipped outright.
 */
#include "platform/sdl/SdlRenderTarget.h"

#include "platform/render/Sprite.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Uint8 Channel(float c) {
    // Written as a negation so that NaN also gives 0 and never reaches the integer conversion.
    if (!(c > 0))
        return 0;
    return c >= 1 ? 255 : static_cast<Uint8>(std::lround(c * 255));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

bool Near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

// A rectangle listed top-left, top-right, bottom-right, bottom-left, showing an upright,
// unmirrored part of the picture: drawn as a plain copy.
bool IsUprightRect(const SpriteDraw& d) {
    if (d.vertexCount != 4)
        return false;
    const SpriteVertex* v = d.vertices.data();
    // Positions may differ by a small rounding error, but uv must match exactly. A turned or
    // mirrored picture fails these tests and is drawn as triangles.
    return Near(v[0].position.y, v[1].position.y) && Near(v[1].position.x, v[2].position.x) &&
           Near(v[2].position.y, v[3].position.y) && Near(v[3].position.x, v[0].position.x) &&
           v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y && v[0].uv.y == v[1].uv.y &&
           v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y && v[3].uv.x == v[0].uv.x &&
           v[0].uv.x < v[1].uv.x && v[0].uv.y < v[3].uv.y;
}

// Rounds the edges of a rectangle to whole pixels.
SDL_Rect Pixels(const ClipRect& r) {
    // Edges are rounded rather than the size, so rectangles that share an edge still meet. With
    // min 10.4 and size 5.2 the edges are 10 and 16, making 6 pixels, where rounding the size
    // alone would give 5.
    int x0 = static_cast<int>(std::lround(r.min.x)), y0 = static_cast<int>(std::lround(r.min.y));
    int x1 = static_cast<int>(std::lround(r.min.x + r.size.x)),
        y1 = static_cast<int>(std::lround(r.min.y + r.size.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The whole font size a line of text is rasterised at; the texture is scaled to the exact size.
int LinePixels(float fontPixels) {
    return std::clamp(static_cast<int>(std::lround(fontPixels)), 1, TextTextures::kMaxPixels);
}

} // namespace

SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, Log& log, bool column)
    : renderer_(renderer), column_(column), sprites_(renderer, log), texts_(renderer, log) {
    // One white pixel, stretched and tinted, serves as any plain coloured shape. If it cannot be
    // created, sprites without a picture are skipped and the rest still draw.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 pixel = 0xFFFFFFFF;
        SDL_UpdateTexture(white_, nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    } else {
        log.Error(std::string("plain rectangles cannot be drawn: ") + SDL_GetError());
    }
}

SdlRenderTarget::~SdlRenderTarget() {
    // The renderer must outlive this object, since destroying an SDL renderer also frees its
    // textures.
    SDL_DestroyTexture(white_);
}

SDL_Rect SdlRenderTarget::Area() const {
    // Asked afresh on each call, so a resized window needs no notification here.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return column_ ? GameColumn(w, h) : SDL_Rect{0, 0, w, h};
}

Vec2 SdlRenderTarget::size() const {
    const SDL_Rect area = Area();
    return {static_cast<float>(area.w), static_cast<float>(area.h)};
}

void SdlRenderTarget::BeginFrame(Color clear) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, the fill below replaces the bar colour even when the clear colour is
    // translucent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(clear);
    if (!column_) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        return;
    }
    // The bars, then the column, which every drawing (and clip) of the frame is relative to.
    const SDL_Rect area = Area();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &area);
    // SDL_RenderClear ignores the viewport and would paint over the bars, so the column is filled
    // as a rectangle, whose origin is the viewport's corner.
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &whole);
}

void SdlRenderTarget::DrawSprite(const SpriteDraw& d) {
    if (d.vertexCount < 3 || ClippedAway())
        return;
    const SDL_Color color = ToSdl(d.color);
    if (color.a == 0)
        return;
    if (IsUprightRect(d)) {
        const SpriteVertex* v = d.vertices.data();
        // Whole-pixel edges: a software renderer truncates, which would lose a row to rounding.
        const float left = std::round(v[0].position.x), top = std::round(v[0].position.y);
        // Edges at 10.4 and 20.6 become 10 and 21, a width of 11; a neighbour starting at 20.6
        // also starts at 21, leaving no gap.
        const SDL_FRect dest{left, top, std::round(v[2].position.x) - left,
                             std::round(v[2].position.y) - top};
        if (dest.w <= 0 || dest.h <= 0)
            return;
        // A whole picture asks for a texture of the very size it covers: a copy without scaling.
        const bool whole = v[0].uv == Vec2{0, 0} && v[2].uv == Vec2{1, 1};
        SDL_Texture* texture =
            !d.sprite ? white_ : sprites_.Get(*d.sprite, whole ? Vec2{dest.w, dest.h} : d.rasterSize);
        if (!texture)
            return;
        // The uv fractions are scaled by the texture's real size, which need not be the size asked
        // for.
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (!d.sprite) { // plain colour: the whole white texture, whatever part of it uv names
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
            return;
        }
        // On a texture 64 wide, uv from 0.25 to 0.75 selects columns 16 up to 48, a source 32
        // wide. A part that rounds to no pixels is not drawn.
        int x0 = static_cast<int>(std::lround(v[0].uv.x * tw)),
            y0 = static_cast<int>(std::lround(v[0].uv.y * th));
        int x1 = static_cast<int>(std::lround(v[2].uv.x * tw)),
            y1 = static_cast<int>(std::lround(v[2].uv.y * th));
        if (x1 <= x0 || y1 <= y0)
            return;
        const SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
        // Modulation stays on a cached texture between draws, so it is set before every copy, even
        // for white.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(renderer_, texture, &source, &dest);
        return;
    }
    SDL_Texture* texture = d.sprite ? sprites_.Get(*d.sprite, d.rasterSize) : white_;
    if (!texture)
        return;
    // Vertex colours tint triangles; the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Vertex vertices[SpriteDraw::kMaxVertices];
    int indices[3 * (SpriteDraw::kMaxVertices - 2)];
    // Capped to the size of the fixed arrays above, which hold n vertices and n - 2 triangles.
    const int n = std::min(d.vertexCount, SpriteDraw::kMaxVertices);
    for (int i = 0; i < n; ++i)
        vertices[i] = {{d.vertices[i].position.x, d.vertices[i].position.y},
                       color,
                       {d.vertices[i].uv.x, d.vertices[i].uv.y}};
    int count = 0;
    // A fan around vertex 0: four vertices give triangles 0 1 2 and 0 2 3. It covers the outline
    // correctly only when the vertices go round a convex shape.
    for (int i = 1; i + 1 < n; ++i) {
        indices[count++] = 0;
        indices[count++] = i;
        indices[count++] = i + 1;
    }
    SDL_RenderGeometry(renderer_, texture, vertices, n, indices, count);
}

void SdlRenderTarget::DrawText(const TextDraw& d) {
    if (d.text.empty() || !(d.fontPixels > 0) || ClippedAway())
        return;
    const SDL_Color color = ToSdl(d.color);
    if (color.a == 0)
        return;
    const int pixels = LinePixels(d.fontPixels);
    // A size of 17.6 is rasterised at 18 and drawn at about 0.978 of that, so nearby sizes can
    // share a texture.
    const float k = d.fontPixels / pixels; // the texture's scale on the target
    int lineCount = 1;
    for (char c : d.text)
        lineCount += c == '\n' ? 1 : 0;
    const float step = d.fontPixels * d.lineSpacing;
    // Alignment 0 puts the block at the top, 0.5 in the middle and 1 at the bottom. Two lines of
    // step 20 in a height of 100 start 30 down at 0.5; text taller than its rectangle spills out.
    const float top = d.rectMin.y + (d.rectSize.y - lineCount * step) * d.alignment.y;
    const float radians = d.rotation * kDegToRad;
    const float cs = std::cos(radians), sn = std::sin(radians);

    size_t start = 0;
    for (int i = 0; i < lineCount; ++i) {
        size_t end = d.text.find('\n', start);
        std::string_view line =
            d.text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A trailing newline leaves an empty last line, which lineCount has already counted.
        start = end == std::string_view::npos ? d.text.size() : end + 1;
        TextTextures::Line l = texts_.Get(line, pixels, d.bold);
        // A line without a texture is skipped but keeps its height, because each position comes
        // from i.
        if (!l.texture)
            continue;
        const float w = l.width * k, h = l.height * k;
        SDL_FRect dest{d.rectMin.x + (d.rectSize.x - w) * d.alignment.x, top + i * step + (step - h) * 0.5f,
                       w, h};
        SDL_SetTextureColorMod(l.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(l.texture, color.a);
        if (d.rotation == 0) {
            SDL_RenderCopyF(renderer_, l.texture, nullptr, &dest);
            continue;
        }
        // Turn the line's centre about the pivot, then the line about its centre.
        Vec2 centre{dest.x + w * 0.5f - d.pivot.x, dest.y + h * 0.5f - d.pivot.y};
        // With y downward this turns clockwise, as SDL does: at 90 degrees a centre 10 to the
        // right of the pivot moves to 10 below it.
        Vec2 turned{d.pivot.x + cs * centre.x - sn * centre.y, d.pivot.y + sn * centre.x + cs * centre.y};
        dest.x = turned.x - w * 0.5f;
        dest.y = turned.y - h * 0.5f;
        SDL_RenderCopyExF(renderer_, l.texture, nullptr, &dest, d.rotation, nullptr, SDL_FLIP_NONE);
    }
}

float SdlRenderTarget::LineWidth(std::string_view line, float fontPixels, bool bold) {
    if (!(fontPixels > 0))
        return 0;
    // Uses the same rounding and scale as DrawText, so a measured width equals the drawn one.
    const int pixels = LinePixels(fontPixels);
    return texts_.Width(line, pixels, bold) * (fontPixels / pixels);
}

void SdlRenderTarget::PushClip(const ClipRect& rect) {
    SDL_Rect r = Pixels(rect);
    bool empty = r.w <= 0 || r.h <= 0;
    if (!clips_.empty()) {
        const Clip& outer = clips_.back();
        SDL_Rect both{};
        // Clips only ever narrow: columns 50 to 150 inside an outer 0 to 100 leave 50 to 100.
        // Anything inside an empty clip is empty too.
        empty = empty || outer.empty || !SDL_IntersectRect(&outer.rect, &r, &both);
        r = both;
    }
    // Pushed even when empty, so that every PopClip removes its own entry.
    clips_.push_back({r, empty});
    ApplyClip();
}

void SdlRenderTarget::PopClip() {
    // A pop without a matching push is tolerated and leaves drawing unclipped.
    if (!clips_.empty())
        clips_.pop_back();
    ApplyClip();
}

void SdlRenderTarget::ApplyClip() {
    if (clips_.empty() || clips_.back().empty)
        SDL_RenderSetClipRect(renderer_, nullptr); // an empty clip draws nothing: see ClippedAway
    else
        SDL_RenderSetClipRect(renderer_, &clips_.back().rect);
}

void SdlRenderTarget::EndFrame() {
    // A clip left pushed must not carry over to what is drawn next.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_.EndFrame();
    texts_.EndFrame();
}

} // namespace platform
