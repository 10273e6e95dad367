#pragma once
// RenderTarget: what a drawing backend does for the renderer (the desktop's SDL renderer, an
// off-screen surface, a web canvas). The renderer works out every position; a target only
// rasterises pictures, lays out lines of text, measures them (to wrap them) and clips.
//
// Target coordinates are pixels with the origin at the top-left corner, y downward (the
// renderer flips the engine's y-up screen). Rotations are degrees clockwise on the target.
// Colours multiply the picture with straight (not premultiplied) alpha and normal blending.

#include "platform/object/Vector.h"

#include <array>
#include <string_view>

namespace platform {

class Sprite;

// A point of a drawn picture: where it lands and which point of the picture it shows.
struct SpriteVertex {
    Vec2 position; // target pixels
    Vec2 uv;       // 0..1 across the picture, from its top-left corner
};

// Part of a picture mapped onto the target: a polygon with up to 8 corners, star-shaped
// around its first corner (drawn as a fan of triangles from it). A rectangle lists its
// corners top-left, top-right, bottom-right, bottom-left.
struct SpriteDraw {
    static constexpr int kMaxVertices = 8;

    const Sprite* sprite = nullptr; // null: a plain rectangle of `color`
    // Size in target pixels that the whole picture takes at this scale: the resolution to
    // rasterise it at.
    Vec2 rasterSize;
    Color color; // multiplies the picture
    std::array<SpriteVertex, kMaxVertices> vertices{};
    int vertexCount = 0;
};

// A text label: lines split at '\n', each aligned alike within the rectangle; the block of
// lines is placed so that its alignment point meets the rectangle's. Each line takes a slot of
// fontPixels * lineSpacing, its glyphs centred in it.
struct TextDraw {
    std::string_view text; // UTF-8
    float fontPixels = 0;  // font size (the line height at a spacing of 1), target pixels
    float lineSpacing = 1; // line height as a multiple of fontPixels
    bool bold = false;
    Color color;
    Vec2 rectMin;   // the rectangle's top-left corner before rotation, target pixels
    Vec2 rectSize;  // target pixels
    Vec2 alignment; // 0..1 of the rectangle: x from the left, y from the top
    Vec2 pivot;     // target pixels; the centre of `rotation`
    float rotation = 0;
};

// An axis-aligned rectangle of the target, pixels.
struct ClipRect {
    Vec2 min;  // top-left corner
    Vec2 size; // width and height
    bool operator==(const ClipRect&) const = default;
};

class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    // Width and height of the target in pixels.
    virtual Vec2 size() const = 0;
    // Starts a frame: no clip, everything cleared to `clear`.
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextDraw& draw) = 0;
    // The width, in target pixels, that DrawText gives one line (no '\n') at this line height.
    virtual float LineWidth(std::string_view line, float fontPixels, bool bold) = 0;
    // Draws only inside `rect` (intersected with the clip in force) until the matching PopClip.
    virtual void PushClip(const ClipRect& rect) = 0;
    virtual void PopClip() = 0;
    // Ends the frame (the picture is complete; presenting it is the caller's business).
    virtual void EndFrame() = 0;
};

} // namespace platform
