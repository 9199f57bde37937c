/*
 * Gives lights and shadow casters their values for the moment: a strength that may waver with
 * time, and an outline to cast shadows from.
 */
#include "platform/render/light.h"

namespace gloam {
namespace {

constexpr int kDiscCorners = 10;
constexpr float kFlickerRate = 7;
constexpr int kFlickerPatterns = 61;

}  // namespace

REFLECT(Light, Component) {
    FIELDS(color, intensity, size, castsShadows, glow, flicker);
}
REFLECT(ShadowCaster, Component) {
    FIELDS(vertices, radius, lightPenetration);
}
REFLECT(LightRenderer, Component) {
    FIELDS(ambientLight, shadows);
}

float Light::Strength() const {
    // Moves lights to different stretches of the noise, so that neighbours need not waver in step.
    // With flicker 0.4, a noise value of 1 gives a factor of 1.2.
    const float pattern = 3.3f * static_cast<float>(InstanceId() % kFlickerPatterns);
    const float waver = flicker > 0 ? flicker * (Noise(Time::Now() * kFlickerRate, pattern) - 0.5f) : 0;
    return std::max(intensity * color.a * (1 + waver), 0.f);
}

void ShadowCaster::CopyVertices(const std::vector<Vec2>& path, Vec2 offset) {
    vertices = path;
    for (Vec2& vertex : vertices) vertex += offset;
}

std::vector<Vec2> ShadowCaster::Outline() const {
    // Vertices win over the radius; with neither, the result is empty and no shadow falls.
    if (!vertices.empty() || radius <= 0) return vertices;
    std::vector<Vec2> disc;
    disc.reserve(kDiscCorners);
    for (int i = 0; i < kDiscCorners; ++i)
        disc.push_back(Vec2::FromAngle(360.f * static_cast<float>(i) / kDiscCorners) * radius);
    return disc;
}

}  // namespace gloam
