#pragma once
// The pieces in which a picture covers a box: whole, partly filled (bars, round timers) or
// nine-sliced. Box coordinates are pixels from the box's top-left corner, y downward; a
// piece's corners carry the point of the picture they show (uv, 0..1 from its top-left).

#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

#include <array>

namespace platform {

// A rectangle of box pixels, y downward.
struct Box {
    Vec2 min;
    Vec2 size;
};

struct PiecePoint {
    Vec2 at; // box pixels
    Vec2 uv; // 0..1 of the picture
};

// A polygon star-shaped around its first corner (see SpriteDraw).
struct Piece {
    std::array<PiecePoint, SpriteDraw::kMaxVertices> points{};
    int count = 0;
};

// At most nine pieces (a sliced picture); no allocation.
struct Pieces {
    std::array<Piece, 9> items{};
    int count = 0;
};

// The picture over all of `box`, filled to `amount` (0..1) by `method` (see Image.h:
// horizontal from the left edge, vertical from the bottom edge, radial360 clockwise from
// twelve o'clock around the centre; none shows it whole). Nothing for an amount of 0.
void FillPieces(const Box& box, FillMethod method, float amount, Pieces& out);

// The nine pieces of a sliced picture over `box`. `borders` are the edges' widths in box
// pixels (shrunk in proportion where two of them would overlap), `uv` the same edges as
// fractions of the picture. Pieces without area are left out.
void SlicedPieces(const Box& box, SliceBorders borders, SliceBorders uv, Pieces& out);

// The largest box of `natural`'s proportions inside `box`, centred in it.
Box FitAspect(const Box& box, Vec2 natural);

} // namespace platform
