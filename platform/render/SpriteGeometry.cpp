#include "platform/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A point of the box given as a fraction of it; uv is that fraction.
PiecePoint At(const Box& box, Vec2 f) {
    return {{box.min.x + f.x * box.size.x, box.min.y + f.y * box.size.y}, f};
}

// The rectangle of the box between fractions lo and hi.
void AddRect(const Box& box, Vec2 lo, Vec2 hi, Pieces& out) {
    Piece& p = out.items[out.count++];
    p.points[0] = At(box, lo);
    p.points[1] = At(box, {hi.x, lo.y});
    p.points[2] = At(box, hi);
    p.points[3] = At(box, {lo.x, hi.y});
    p.count = 4;
}

// Clockwise angle from twelve o'clock of a point of the unit square seen from its centre
// (y downward), 0..2 pi.
float ClockAngle(Vec2 f) {
    float a = std::atan2(f.x - 0.5f, 0.5f - f.y);
    return a < 0 ? a + kTwoPi : a;
}

void AddRadial(const Box& box, float amount, Pieces& out) {
    const float end = amount * kTwoPi;
    Piece& p = out.items[out.count++];
    p.count = 0;
    p.points[p.count++] = At(box, {0.5f, 0.5f});
    p.points[p.count++] = At(box, {0.5f, 0});
    // The square's corners in clockwise order from twelve o'clock.
    constexpr Vec2 kCorners[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (Vec2 c : kCorners)
        if (ClockAngle(c) < end)
            p.points[p.count++] = At(box, c);
    // Where the sweep's edge leaves the square.
    Vec2 dir{std::sin(end), -std::cos(end)};
    float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    p.points[p.count++] = At(box, {0.5f + dir.x * reach, 0.5f + dir.y * reach});
}

// Shrinks a pair of opposite edges to fit `length` together, keeping their proportion.
void Fit(float& a, float& b, float length) {
    if (a + b > length && a + b > 0) {
        float k = length / (a + b);
        a *= k;
        b *= k;
    }
}

} // namespace

void FillPieces(const Box& box, FillMethod method, float amount, Pieces& out) {
    out.count = 0;
    if (method == FillMethod::None || amount >= 1) {
        AddRect(box, {0, 0}, {1, 1}, out);
        return;
    }
    if (!(amount > 0))
        return;
    switch (method) {
    case FillMethod::Horizontal:
        AddRect(box, {0, 0}, {amount, 1}, out);
        break;
    case FillMethod::Vertical:
        AddRect(box, {0, 1 - amount}, {1, 1}, out);
        break;
    case FillMethod::Radial360:
        AddRadial(box, amount, out);
        break;
    case FillMethod::None:
        break;
    }
}

void SlicedPieces(const Box& box, SliceBorders borders, SliceBorders uv, Pieces& out) {
    out.count = 0;
    Fit(borders.left, borders.right, box.size.x);
    Fit(borders.top, borders.bottom, box.size.y);
    const float xs[4] = {box.min.x, box.min.x + borders.left, box.min.x + box.size.x - borders.right,
                         box.min.x + box.size.x};
    const float ys[4] = {box.min.y, box.min.y + borders.top, box.min.y + box.size.y - borders.bottom,
                         box.min.y + box.size.y};
    const float us[4] = {0, uv.left, 1 - uv.right, 1};
    const float vs[4] = {0, uv.top, 1 - uv.bottom, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0)
                continue;
            Piece& p = out.items[out.count++];
            p.points[0] = {{xs[col], ys[row]}, {us[col], vs[row]}};
            p.points[1] = {{xs[col + 1], ys[row]}, {us[col + 1], vs[row]}};
            p.points[2] = {{xs[col + 1], ys[row + 1]}, {us[col + 1], vs[row + 1]}};
            p.points[3] = {{xs[col], ys[row + 1]}, {us[col], vs[row + 1]}};
            p.count = 4;
        }
}

Box FitAspect(const Box& box, Vec2 natural) {
    if (!(natural.x > 0) || !(natural.y > 0) || !(box.size.x > 0) || !(box.size.y > 0))
        return box;
    float k = std::min(box.size.x / natural.x, box.size.y / natural.y);
    Vec2 size = natural * k;
    return {box.min + (box.size - size) * 0.5f, size};
}

} // namespace platform
