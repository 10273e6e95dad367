#pragma once
// Affine2D: the map from an object's local plane to its parent's or the world's (x and y;
// z is carried separately).

#include "platform/object/Vector.h"

#include <cmath>

namespace platform {

// world = col0 * local.x + col1 * local.y + translation.
struct Affine2D {
    Vec2 col0{1, 0}; // image of the local +x unit vector
    Vec2 col1{0, 1}; // image of the local +y unit vector
    Vec2 translation;
    Vec2 Apply(Vec2 p) const { return col0 * p.x + col1 * p.y + translation; }
    Vec2 ApplyVector(Vec2 v) const { return col0 * v.x + col1 * v.y; }
    // This map after `inner`: first `inner`, then this one.
    Affine2D After(const Affine2D& inner) const {
        return {ApplyVector(inner.col0), ApplyVector(inner.col1), Apply(inner.translation)};
    }

    // Position, rotation about z (degrees) and scale, as a transform holds them.
    static Affine2D FromLocal(Vec2 position, float degrees, Vec2 scale) {
        float cs = 1, sn = 0;
        if (degrees != 0) { // most objects are not turned: skip the trigonometry
            float r = degrees * kDegToRad;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {{cs * scale.x, sn * scale.x}, {-sn * scale.y, cs * scale.y}, position};
    }
};

} // namespace platform
