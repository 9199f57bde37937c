// Points, directions, rectangles and planar transforms. y points up; angles are degrees, counter-clockwise from +x.
#pragma once

#include <compare>

#include "platform/common/math.h"

namespace gloam {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}
    static Vec2 FromAngle(float degrees);

    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Zero for a vector too short to have a direction.
    Vec2 Normalized() const;
    Vec2 ClampedTo(float maxLength) const;
    Vec2 Rotated(float degrees) const;
    float Angle() const { return std::atan2(y, x) * kRadToDeg; }
    // A quarter turn counter-clockwise.
    constexpr Vec2 Perpendicular() const { return {-y, x}; }

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = {x + v.x, y + v.y}; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = {x - v.x, y - v.y}; }
    constexpr Vec2& operator*=(float k) { return *this = {x * k, y * k}; }
    constexpr Vec2& operator/=(float k) { return *this = {x / k, y / k}; }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float k) { return {v.x * k, v.y * k}; }
    friend constexpr Vec2 operator*(float k, Vec2 v) { return v * k; }
    friend constexpr Vec2 operator/(Vec2 v, float k) { return {v.x / k, v.y / k}; }
};

// A Vec2 widens to a Vec3 by itself; dropping z takes XY().
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr Vec3(Vec2 v, float z = 0) : x(v.x), y(v.y), z(z) {}

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec3 Normalized() const;

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float k) { return *this = *this * k; }
    constexpr Vec3& operator/=(float k) { return *this = *this / k; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }
    friend constexpr Vec3 operator*(float k, Vec3 v) { return v * k; }
    friend constexpr Vec3 operator/(Vec3 v, float k) { return {v.x / k, v.y / k, v.z / k}; }
};

// A cell of a grid, or a size in cells or pixels.
struct Vec2i {
    int x = 0;
    int y = 0;

    constexpr Vec2 ToVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // NOLINTNEXTLINE(modernize-use-nullptr): the checker misreads the defaulted comparison as a null literal
    constexpr auto operator<=>(const Vec2i&) const = default;
    constexpr Vec2i& operator+=(Vec2i v) { return *this = *this + v; }
    friend constexpr Vec2i operator+(Vec2i a, Vec2i b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2i operator-(Vec2i a, Vec2i b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2i operator*(Vec2i v, int k) { return {v.x * k, v.y * k}; }
};

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
constexpr float SqrDistance(Vec3 a, Vec3 b) {
    return (a - b).SqrLength();
}
// The cell that holds a point.
Vec2i RoundToCell(Vec2 point);
// In [0, 180]; 0 when either vector is zero.
float AngleBetween(Vec2 a, Vec2 b);
float SignedAngle(Vec2 from, Vec2 to);
Vec2 Reflect(Vec2 direction, Vec2 normal);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float deltaSeconds);

// (x, y) is the corner with the least coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return FromCorners(center - size / 2, center + size / 2);
    }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
    constexpr Rect Expanded(float margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps (x, y) to origin + x * xAxis + y * yAxis.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    // Scales, then turns, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    constexpr Vec2 Vector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
    // A transform that collapses the plane has no inverse; it gives one that maps everything to zero.
    Affine Inverse() const;

    constexpr bool operator==(const Affine&) const = default;
    friend constexpr Affine operator*(const Affine& outer, const Affine& inner) {
        return {outer.Vector(inner.xAxis), outer.Vector(inner.yAxis), outer.Point(inner.origin)};
    }
};

}  // namespace gloam
