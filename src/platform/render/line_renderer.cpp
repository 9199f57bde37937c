/*
 * Turns a list of points into a ribbon of quads that changes width and colour from start to end.
 * The line and the trail both gather points in world space, pad them for their bounds, and hand
 * them to DrawRibbon, which thins them, measures the length along them and widens them at the
 * joints. The trail records its points in the late frame and reads them back newest first.
 */
#include "platform/render/line_renderer.h"

#include "platform/render/geometry.h"
#include "platform/render/smoothing.h"

namespace gloam {
namespace {

constexpr float kLongestMitre = 2;  // In half widths.
constexpr float kShortestSegment = 1e-4f;
constexpr float kTeleportDistance = 6;

// The points that make a segment with the one before; a closed path ends where it began.
std::vector<Vec2> Path(std::span<const Vec2> points, bool closed) {
    std::vector<Vec2> path;
    const auto add = [&](Vec2 point) {
        // A point almost on top of the one before gives a segment without a usable direction, so
        // it is dropped.
        if (path.empty() || (point - path.back()).Length() > kShortestSegment) path.push_back(point);
    };
    for (const Vec2 point : points) add(point);
    if (closed && !points.empty()) add(points.front());
    return path;
}

// From point i to the ribbon's left edge, for a half width of 1.
Vec2 Mitre(const std::vector<Vec2>& path, int i, bool closed) {
    const int segments = Count(path) - 1;
    const auto normal = [&](int segment) {
        // A closed path wraps, so its first and last points both blend the last segment's normal
        // with the first's and the seam meets. An open path clamps, so an end uses its own segment
        // alone.
        segment = closed ? (segment + segments) % segments : Clamp(segment, 0, segments - 1);
        return (path[segment + 1] - path[segment]).Normalized().Perpendicular();
    };
    const Vec2 between = (normal(i - 1) + normal(i)).Normalized();
    // Dividing by the cosine keeps the width even through a bend: at a right angle it is 0.71, so
    // the result is 1.41 long. Turns beyond 120 degrees would go past 2 and are held there.
    return between / std::max(Dot(between, normal(i)), 1 / kLongestMitre);
}

}  // namespace

REFLECT(RibbonRenderer, Renderer) {
    FIELDS(sprite, startWidth, endWidth, startColor, endColor, tiled, textureScale, textureOffset);
}
REFLECT(LineRenderer, RibbonRenderer) {
    FIELDS(points, worldSpace, loop);
}
REFLECT(TrailRenderer, RibbonRenderer) {
    FIELDS(seconds, minStep, emitting);
}

Rect RibbonRenderer::BoundsOf(std::span<const Vec2> worldPoints) const {
    Extent extent;
    for (const Vec2 point : worldPoints) extent.Add(point);
    // A mitre reaches at most 2 half widths, which is one full width: widths of 0.1 and 0.3 pad by
    // 0.3.
    return extent.ToRect().Expanded(std::max(startWidth, endWidth) * kLongestMitre / 2);
}

void RibbonRenderer::DrawRibbon(Batch& batch, std::span<const Vec2> worldPoints, bool closed) const {
    const std::vector<Vec2> path = Path(worldPoints, closed);
    if (path.size() < 2) return;
    std::vector<float> along{0};
    for (int i = 1; i < Count(path); ++i) along.push_back(along.back() + (path[i] - path[i - 1]).Length());

    const bool repeats = sprite && (tiled || textureScale != Vec2{1, 1} || textureOffset != Vec2{});
    const Paint paint = repeats ? Paint(sprite->Repeating()) : Paint(sprite.Get());
    const auto edge = [&](int i, float side) {
        // The total is above zero, since Path keeps no segment of zero length.
        const float share = along[i] / along.back();
        const Vec2 uv = Vec2{tiled ? along[i] : share, 0.5f + side} * textureScale + textureOffset;
        return Vertex{path[i] + Mitre(path, i, closed) * side * Lerp(startWidth, endWidth, share), sprite ? uv : Vec2{},
                      Lerp(startColor, endColor, share)};
    };
    // The points are in world space already; the object's transform must not apply twice.
    batch.SetTransform({});
    for (int i = 1; i < Count(path); ++i) {
        batch.DrawQuad(paint, {edge(i - 1, -0.5f), edge(i, -0.5f), edge(i, 0.5f), edge(i - 1, 0.5f)});
    }
}

void LineRenderer::SetPoint(int index, Vec3 point) {
    if (index >= Count(points)) points.resize(index + 1);
    points.at(index) = point;
}

std::vector<Vec2> LineRenderer::WorldPoints(const Affine& toWorld) const {
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (const Vec3& point : points) world.push_back(worldSpace ? point.XY() : toWorld.Point(point.XY()));
    return world;
}

Rect LineRenderer::Bounds() const {
    return BoundsOf(WorldPoints(Owner()->World()));
}

void LineRenderer::Draw(Batch& batch) {
    DrawRibbon(batch, WorldPoints(batch.Transform()), loop);
}

void TrailRenderer::OnLateFrame() {
    std::erase_if(marks_, [this](const Mark& mark) { return Time::Now() - mark.time > seconds; });
    const Vec2 here = Smoothing::World(*Owner()).origin;
    const float step = marks_.empty() ? 0 : (here - marks_.back().position).Length();
    // After a jump the old marks go, and the emptied list takes a new mark here, so no streak
    // joins the two places.
    if (step > kTeleportDistance) Clear();
    if (emitting && (marks_.empty() || step >= minStep)) marks_.push_back({here, Time::Now()});
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

std::vector<Vec2> TrailRenderer::WorldPoints(const Affine& toWorld) const {
    std::vector<Vec2> world;
    // The live position leads, so the ribbon stays attached between marks and its start width and
    // colour lie at the object.
    if (emitting) world.push_back(toWorld.origin);
    for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) world.push_back(mark->position);
    return world;
}

Rect TrailRenderer::Bounds() const {
    return BoundsOf(WorldPoints(Owner()->World()));
}

void TrailRenderer::Draw(Batch& batch) {
    DrawRibbon(batch, WorldPoints(batch.Transform()), false);
}

}  // namespace gloam
