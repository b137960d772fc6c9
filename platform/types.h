// Small value types and constants shared by the whole engine: the design canvas, pi, 2D
// vectors, colours, transforms.
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// The design canvas. Every position and size in a scene is in its pixels; a backend scales the
// whole canvas into its window, so a distance in the game means the same on every screen.
inline constexpr int kCanvasWidth = 1920;
inline constexpr int kCanvasHeight = 1080;

inline constexpr double kPi = std::numbers::pi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

// Straight-line distance in the screen plane.
inline float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Colour channels are reals from 0 to 1. Alpha is deliberately not clamped: fades may
// push it far above 1 and the drawing clamps.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Colour&) const = default;

    static constexpr Colour white() { return {1, 1, 1, 1}; }
    static constexpr Colour clear() { return {0, 0, 0, 0}; }
    static constexpr Colour fromBytes(int r, int g, int b, int a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// A 2D affine transform: world = m * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // linear part, column-major: [a c; b d]
    float tx = 0, ty = 0;

    static Affine trs(Vec2 t, float rotation_deg, Vec2 s) {
        // A turn is a turn: scene data may give any rotation, and one past about 1e38 degrees
        // would overflow to infinity here and make the whole transform NaN.
        const float turn = std::abs(rotation_deg) < 360.0f ? rotation_deg : std::fmod(rotation_deg, 360.0f);
        const float r = turn * static_cast<float>(kPi) / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float rotationDeg() const { return std::atan2(b, a) * 180.0f / static_cast<float>(kPi); }
    Vec2 scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
};

}  // namespace engine
