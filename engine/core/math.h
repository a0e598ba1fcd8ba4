#pragma once
// Small value types shared by every engine subsystem.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 XY() const { return {x, y}; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color lhs, Color rhs) = default;
    friend Color operator*(Color lhs, Color rhs) {
        return {lhs.r * rhs.r, lhs.g * rhs.g, lhs.b * rhs.b, lhs.a * rhs.a};
    }
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(Rect a, Rect b) = default;
    // With x = 10 and width = 20 this is 30, and the centre lies at 20.
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
};

// Row-major affine transform (the bottom row is implicitly 0 0 0 1).
struct Affine3 {
    // Indexed as row, then column; starts as the identity, which changes no point.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine3 Compose(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    friend Affine3 operator*(const Affine3& a, const Affine3& b);
    Vec3 Point(Vec3 p) const;
    Vec3 Direction(Vec3 d) const;
    // The last column is also where the origin lands.
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Affine3 Inverse() const;
};

} // namespace engine
