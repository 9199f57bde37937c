/*
 * Draws the light on a camera's view into a small texture in two passes. AddLights gathers the
 * lights that touch the view and the outlines near it, writes how far light gets in each direction
 * into rows of reaches_, and adds up one quad per light. Draw then blurs and compresses the sum
 * and mixes in ambience and vignette. The result is stored at half scale, so 0.5 stands for a
 * light of 1.
 */
#include "platform/render/light_map.h"

#include "platform/render/geometry.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/shadow_map.h"
#include "platform/render/smoothing.h"

namespace gloam {
namespace {

constexpr float kRows = 180;
constexpr size_t kSizesKept = 4;
constexpr int kMostShadowingLights = 63;  // Row 0 of the reaches is for lights without shadows.
constexpr float kFadeDepth = 0.95f;       // The light dies away over this distance before its reach.
constexpr float kLargestProp = 3;         // A light inside an outline up to this size is not shaded by it.
constexpr int kTapSpacing = 2;            // Directions between two of the eight taps of the penumbra.

constexpr Color kCandlelight{1.1f, 1.04f, 0.76f, 1};

constexpr std::string_view kLightVertex = R"(
layout(location = 0) in vec4 corner;  // In the view, then from the light in radii.
layout(location = 1) in vec4 cornerColor;
layout(location = 2) in vec2 cornerShadow;
out vec2 offset;
flat out vec4 color;   // And the haze.
flat out vec2 shadow;  // The row of the reaches, and the radius in fade depths.
void main() {
    offset = corner.zw;
    color = cornerColor;
    shadow = cornerShadow;
    gl_Position = vec4(corner.xy * 2.0 - 1.0, 0.0, 1.0);
})";

// A texel of the reaches holds four taps, as shares of the radius plus one fade depth.
constexpr std::string_view kLightFragment = R"(
uniform sampler2D reaches;
uniform float halfFan;
in vec2 offset;
flat in vec4 color;
flat in vec2 shadow;
out vec4 shaded;
float Reached(float turn, float range) {
    vec4 reach = texture(reaches, vec2(turn, shadow.x)) * (shadow.y + 1.0);
    vec4 left = clamp(reach - range * shadow.y, 0.0, 1.0);
    return dot(left, left) / 8.0;
}
void main() {
    float range = length(offset);
    float turn = atan(offset.y, offset.x) / 6.2831853 + 0.5;
    float seen = Reached(turn - halfFan, range) + Reached(turn, range);
    float near = max(1.0 - range, 0.0);
    float pool = near * near * (3.0 - 2.0 * near);
    float falloff = mix(pool, near * (2.0 - near), 0.4 * min(3.0 * near, 1.0));
    shaded = vec4(color.rgb * (0.5 * falloff), color.a * pool * pool * pool * pool) * seen;
})";

// Lights push the ambient light aside rather than only adding to it: that keeps their pools warm in a cold room.
constexpr std::string_view kFinish = R"(
uniform vec4 ambient;
uniform vec4 texel;
uniform float vignette;
vec4 Shade(vec2 uv) {
    vec4 sum = (texture(source, uv + texel.xy) + texture(source, uv - texel.xy) +
                texture(source, uv + texel.zw) + texture(source, uv - texel.zw)) / 4.0;
    vec3 light = sum.rgb * 2.9;
    float peak = max(light.r, max(light.g, light.b));
    light *= inversesqrt(1.0 + peak * peak * 0.62);
    light += ambient.rgb * max(1.0 - 0.85 * peak, 0.0) + ambient.rgb * 0.12 * min(peak, 1.0);
    vec2 fromCentre = uv * 2.0 - 1.0;
    float shade = max(1.0 - vignette * 1.35 * smoothstep(0.25, 1.9, dot(fromCentre, fromCentre)), 0.0);
    return vec4(light * (0.5 * shade), sum.a);
})";

// Ten packed floats that must match the layout AddLights passes to DrawQuads: place and offset
// fill location 0, color 1, row and radius 2.
struct LightVertex {
    Vec2 place, offset;
    Color color;
    float row, radius;
};

struct Source {
    const Light* light;
    Vec2 position;
    float radius;

    Rect Area() const { return Rect::FromCenter(position, Vec2{2, 2} * radius); }
};

struct Edge {
    Vec2 from, to;
    Rect bounds;
};

struct Obstacle {
    std::vector<Edge> edges;
    Rect bounds;
    float penetration;

    // Judged by the bounding box, so a lamp in a crate of 1 by 2 lights its surroundings, while in
    // a box wider than 3 it stays shaded.
    bool Carries(Vec2 light) const {
        return std::max(bounds.width, bounds.height) <= kLargestProp && bounds.Contains(light);
    }
};

// The nearest to the centre first, since only so many get shadows.
std::vector<Source> SourcesIn(const Rect& view, LayerMask layers) {
    std::vector<Source> sources;
    for (const Light* light : Light::All()) {
        Source source{light, light->Position2D(), light->size / 2};
        if (source.radius <= 0 || light->intensity <= 0 || !source.Area().Overlaps(view)) continue;
        if (!layers.Contains(light->Owner()->Layer())) continue;
        // From here on the smoothed position counts, as it does for the obstacles, so light and
        // shadow line up.
        source.position = Smoothing::World(*light->Owner()).origin;
        sources.push_back(source);
    }
    std::ranges::stable_sort(sources, {},
                             [&](const Source& each) { return (each.position - view.Center()).SqrLength(); });
    return sources;
}

std::vector<Obstacle> ObstaclesIn(const Rect& area) {
    std::vector<Obstacle> obstacles;
    for (const ShadowCaster* caster : ShadowCaster::All()) {
        const std::vector<Vec2> outline = caster->Outline();
        const Affine toWorld = Smoothing::World(*caster->Owner());
        Obstacle obstacle{.penetration = caster->lightPenetration};
        Extent whole;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 from = toWorld.Point(outline[i]);
            const Vec2 to = toWorld.Point(outline[(i + 1) % outline.size()]);
            const Rect bounds = Rect::FromCenter((from + to) / 2, {std::abs(to.x - from.x), std::abs(to.y - from.y)});
            if (bounds.Overlaps(area)) obstacle.edges.push_back({from, to, bounds});
            // Taken even when the edge is too far away, because Carries needs the size of the
            // whole outline.
            whole.Add(from);
        }
        obstacle.bounds = whole.ToRect();
        if (!obstacle.edges.empty()) obstacles.push_back(std::move(obstacle));
    }
    return obstacles;
}

void WriteReaches(const Source& source, const std::vector<Obstacle>& obstacles, Bitmap& rows, int row) {
    // The extra fade depth keeps open directions fully lit up to the rim. With radius 3.8, open is
    // 5 fade depths and the rim lies at 4, which leaves 1. A tap that reaches 1.9 is stored as
    // 0.4, or 2 depths, so its light is full at 0.95, half at 1.425 and gone at 1.9.
    const float open = source.radius + kFadeDepth;
    const Rect area = source.Area();
    ShadowMap map(source.position, open);
    for (const Obstacle& obstacle : obstacles) {
        if (obstacle.Carries(source.position)) continue;
        for (const Edge& edge : obstacle.edges) {
            if (edge.bounds.Overlaps(area)) map.AddEdge(edge.from, edge.to, obstacle.penetration);
        }
    }
    for (int i = 0; i < ShadowMap::kDirections; ++i) {
        // Texel i holds directions i+1, i+3, i+5 and i+7. The shader reads the texel at its own
        // direction and the one 8 before it, so its eight taps run evenly from -7 to +7. Indices
        // go up to kDirections + 6, so this relies on Reach taking more than a full turn.
        const auto tap = [&](int n) {
            return static_cast<uint8_t>(Clamp01(map.Reach(i + n * kTapSpacing + kTapSpacing / 2) / open) * 255);
        };
        rows.At(i, row) = {tap(0), tap(1), tap(2), tap(3)};
    }
}

// White light is drawn as candlelight; a light with a colour of its own keeps it.
Color Warmed(Color color) {
    const float brightest = std::max({color.r, color.g, color.b});
    const float paleness = brightest > 0 ? std::min({color.r, color.g, color.b}) / brightest : 0;
    // At a paleness of 0.6 the factor is kWhite, at 0.85 kCandlelight, and 0.725 lies halfway.
    return color * Lerp(colors::kWhite, kCandlelight, InverseLerp(0.6f, 0.85f, paleness));
}

void AddQuad(std::vector<LightVertex>& vertices, const Source& source, const Rect& view, int row) {
    // Strength already includes the colour's alpha, so that channel is free to carry the glow.
    const Color color = Warmed(source.light->color).WithAlpha(source.light->glow) * source.light->Strength();
    for (const Vec2 offset : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        // The added half aims at the middle of a row: row 3 of 64 is read at 3.5 / 64.
        vertices.push_back({FractionOf(view, source.position + offset * source.radius), offset, color,
                            (static_cast<float>(row) + 0.5f) / (kMostShadowingLights + 1), source.radius / kFadeDepth});
    }
}

}  // namespace

LightMap::Surfaces::Surfaces(Vec2i size, gpu::Surface::Format format)
    : sum(size, Texture::Filter::smooth, Texture::Wrap::clamp, format),
      finished(size, Texture::Filter::smooth, Texture::Wrap::clamp, format) {}

// reaches_ is not smoothed, since neighbouring rows belong to different lights, and it repeats so
// that the fan can cross the seam where the angle jumps from one end to the other.
LightMap::LightMap()
    : lightProgram_(kLightVertex, kLightFragment),
      finishProgram_(gpu::Program::FullArea(kFinish)),
      reaches_({ShadowMap::kDirections, kMostShadowingLights + 1}, Texture::Filter::nearest, Texture::Wrap::repeat) {}

const gpu::Surface* LightMap::Draw(const Camera& camera) {
    const LightRenderer* lighting = camera.Effect<LightRenderer>();
    const Vignette* vignette = camera.Effect<Vignette>();
    if (!lighting && !vignette) return nullptr;

    auto& [sum, finished] = SurfacesFor(camera);
    sum.Clear(sum.Area(), colors::kClear);
    if (lighting) AddLights(camera, lighting->shadows, sum);

    // Four samples lie 0.7 texels off along both diagonals; `texel` packs two directions and the
    // shader adds their opposites.
    const Vec2 blur{0.7f / sum.Area().width, 0.7f / sum.Area().height};
    finished.BindAsTarget(finished.Area());
    gpu::SetBlending(gpu::Blending::replace);
    finishProgram_.Use();
    finishProgram_.Set("source", sum, 0);
    // Without a LightRenderer the sum is black, and white ambience gives an evenly lit picture
    // that just the vignette darkens.
    finishProgram_.Set("ambient", lighting ? lighting->ambientLight : colors::kWhite);
    finishProgram_.Set("texel", Color{blur.x, blur.y, blur.x, -blur.y});
    finishProgram_.Set("vignette", vignette ? vignette->intensity : 0);
    gpu::DrawFullArea();
    return &finished;
}

LightMap::Surfaces& LightMap::SurfacesFor(const Camera& camera) {
    const float rows = std::min(kRows, camera.PixelRect().height);
    const std::pair key{Vec2i{CeilToInt(rows * camera.Aspect()), CeilToInt(rows)}, camera.allowHdr};
    // A fifth combination of size and format throws out the four kept, so that changing sizes do
    // not pile up textures. The lookup comes first, or a known size could be discarded.
    if (!surfaces_.contains(key) && surfaces_.size() >= kSizesKept) surfaces_.clear();
    const auto format = camera.allowHdr ? gpu::Surface::Format::halfFloats : gpu::Surface::Format::bytes;
    return surfaces_.try_emplace(key, key.first, format).first->second;
}

void LightMap::AddLights(const Camera& camera, bool shadows, gpu::Surface& sum) {
    const Rect view = camera.WorldRect();
    const std::vector<Source> sources = SourcesIn(view, camera.cullingMask);
    if (sources.empty()) return;
    const float farthest = std::ranges::max(sources, {}, &Source::radius).radius;
    // A light can stand up to its radius outside the view, so obstacles that far out can still
    // cast shadows into it.
    const std::vector<Obstacle> obstacles = shadows ? ObstaclesIn(view.Expanded(farthest)) : std::vector<Obstacle>{};

    // One row for each source up to 63, plus the white row 0, which lets light through in all
    // directions: 3 sources make 4 rows, 100 make 64.
    Bitmap rows({ShadowMap::kDirections, std::min(Count(sources), kMostShadowingLights) + 1}, {255, 255, 255, 255});
    std::vector<LightVertex> vertices;
    int rowsUsed = 0;
    for (const Source& source : sources) {
        // Once 63 rows are used, the lights further out share row 0 and shine through obstacles.
        const bool shaded = source.light->castsShadows && !obstacles.empty() && rowsUsed < kMostShadowingLights;
        if (shaded) WriteReaches(source, obstacles, rows, ++rowsUsed);
        AddQuad(vertices, source, view, shaded ? rowsUsed : 0);
    }
    reaches_.Upload({0, 0}, rows);

    sum.BindAsTarget(sum.Area());
    gpu::SetBlending(gpu::Blending::add);
    lightProgram_.Use();
    lightProgram_.Set("reaches", reaches_, 0);
    // Eight directions as a share of a full turn; WriteReaches lays out its taps for this
    // distance.
    lightProgram_.Set("halfFan", 4.f * kTapSpacing / ShadowMap::kDirections);
    using enum gpu::Attribute::Type;
    gpu::DrawQuads(std::as_bytes(std::span(vertices)), {{floats, 4}, {floats, 4}, {floats, 2}});
}

}  // namespace gloam
