// Point lights, the polygons that shade them, and the camera component that gathers both into a light map.
#pragma once

#include <vector>

#include "platform/render/listed.h"
#include "platform/scene/scene.h"

namespace gloam {

class Light : public Listed<Light> {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float size = 8;  // The diameter in world units; the object's scale does not count.
    bool castsShadows = true;
    float glow = 0;     // 0..1: a haze in the air near the source.
    float flicker = 0;  // 0..1: how much the light wavers, like a flame.

    float Strength() const;  // The intensity at this moment.
};

class ShadowCaster : public Listed<ShadowCaster> {
public:
    // A closed outline in the object's space, in either direction. Without one the caster is a disc of `radius`.
    std::vector<Vec2> vertices;
    float radius = 0;
    float lightPenetration = 1;  // How deep the light reaches past the outline, in world units.

    void CopyVertices(const std::vector<Vec2>& path, Vec2 offset = {});
    std::vector<Vec2> Outline() const;
};

// Beside a camera. Without an enabled one the camera shows everything at full brightness.
class LightRenderer : public Component {
public:
    Color ambientLight{0.33f, 0.33f, 0.52f, 1};
    bool shadows = true;
};

}  // namespace gloam
