#pragma once
// Sprite: a picture of the art folder ("coin" is assets/art/coin.svg) as the renderer knows it:
// the SVG text, its natural size and, for pictures that stretch, the nine-slice borders.
//
// A picture declares its borders on its root element, in picture pixels, in the order of a
// CSS border-image-slice (one value for all sides; two: top/bottom then left/right; three:
// top, left/right, bottom; four: top, right, bottom, left):
//     <svg width="300" height="300" viewBox="0 0 300 300" data-slice="64">
// The corners keep their size, the edges stretch along their length and the middle both ways.

#include "platform/object/Asset.h"
#include "platform/object/Vector.h"

#include <string>
#include <string_view>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

class Resources;

// Widths of the four unstretched edges, picture pixels.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const SliceBorders&) const = default;
};

class Sprite : public Asset {
public:
    std::string svg;      // the whole SVG document
    Vec2 size;            // natural size, picture pixels (100 per world unit)
    SliceBorders borders; // all zero for a picture that is not sliced
    bool sliced() const { return borders.any(); }
};

// Reads the root element of an SVG document: its natural size (width and height in pixels,
// else its viewBox) and its data-slice borders. Fails on text that is not an SVG document,
// on a missing or non-positive size and on borders that leave no middle.
Result<Sprite> ParseSprite(std::string svg);

// Makes Resources load sprites by name from "art/NAME.svg".
void RegisterSpriteLoader(Resources& resources);

} // namespace platform
