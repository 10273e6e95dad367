/*
 * Provides plain value types for positions, directions and colours, with component-wise
 * arithmetic. The operators return new values and leave their operands alone, except +=, which
 * assigns to its left side. Equality compares the members exactly, without a tolerance.
 */
#pragma once
// Small value types of the engine: 2D and 3D vectors and RGBA colours. World units throughout.

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
    // Square root of the summed squares: (3, 4) gives 5.
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr Vec2 xy() const { return {x, y}; }
};

// Linear RGBA, each channel 0..1.
struct Color {
    // The default is opaque white, not zero as in the vectors.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Scales alpha too and does not clamp: the default colour times 2 has 2 in all four channels.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
};

// Multiply degrees by this: 180 gives about 3.14159.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

} // namespace platform
