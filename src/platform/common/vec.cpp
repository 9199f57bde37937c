/*
 * Does the vector and transform sums that are not in line in the header. Turning, for a vector as
 * for an Affine, rests on FromAngle giving the turned x axis and Perpendicular the turned y axis.
 * Zero lengths and determinants get a fixed answer instead of a division by zero.
 */
#include "platform/common/vec.h"

#include "platform/common/direction.h"

namespace gloam {

Vec2 Vec2::FromAngle(float degrees) {
    // Quarter turns are exact, so that grid-aligned things stay on their cells. Only a whole number can be one, and
    // most angles are not, which spares them the remainder.
    if (degrees == std::trunc(degrees) && std::fmod(degrees, 90.f) == 0) {
        constexpr Vec2 kQuarters[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        // The mask wraps negative turns too: -90 gives -1, and -1 & 3 is 3, which is (0, -1).
        return kQuarters[RoundToInt(degrees / 90) & 3];
    }
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

Vec2 Vec2::Normalized() const {
    return DirectionOf(*this, Length());
}

Vec2 Vec2::ClampedTo(float maxLength) const {
    return SqrLength() > maxLength * maxLength ? Normalized() * maxLength : *this;
}

Vec2 Vec2::Rotated(float degrees) const {
    const Vec2 axis = FromAngle(degrees);
    return axis * x + axis.Perpendicular() * y;
}

Vec3 Vec3::Normalized() const {
    const float length = Length();
    return length > kShortestDirection ? *this / length : Vec3();
}

Vec2i RoundToCell(Vec2 point) {
    return {RoundToInt(point.x), RoundToInt(point.y)};
}

float AngleBetween(Vec2 a, Vec2 b) {
    return std::abs(SignedAngle(a, b));
}

float SignedAngle(Vec2 from, Vec2 to) {
    if (from == Vec2() || to == Vec2()) return 0;
    // Both arguments carry the same factor, the product of the lengths, so neither vector has to
    // be normalized. Positive means counter-clockwise: (1, 0) to (0, 1) gives 90.
    return std::atan2(Cross(from, to), Dot(from, to)) * kRadToDeg;
}

Vec2 Reflect(Vec2 direction, Vec2 normal) {
    // Holds only for a normal of length 1; another length scales the part taken away.
    return direction - 2 * Dot(direction, normal) * normal;
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

// The same sums as in space, without the depth, whose zero changes none of them.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
    const float distance = (current - target).Length();
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    // The test for zero matters when maxStep is negative: the first test then fails even at the
    // target, and the division would be by zero.
    const float distance = Distance(current, target);
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float deltaSeconds) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothSeconds, deltaSeconds),
            SmoothDamp(current.y, target.y, velocity.y, smoothSeconds, deltaSeconds),
            SmoothDamp(current.z, target.z, velocity.z, smoothSeconds, deltaSeconds)};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    const Vec2 axis = degrees == 0 ? Vec2(1, 0) : Vec2::FromAngle(degrees);
    return {axis * scale.x, axis.Perpendicular() * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Cross(xAxis, yAxis);
    if (determinant == 0) return {{}, {}, {}};
    Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant, {}};
    // Needs the inverse axes set above. With axes (2, 0) and (0, 2) and origin (4, 0), they are
    // (0.5, 0) and (0, 0.5), and the origin becomes (-2, 0).
    inverse.origin = -inverse.Vector(origin);
    return inverse;
}

}  // namespace gloam
