/*
 * Runs full-screen passes that read one render texture and write another. Blit does the work: it
 * finds or builds the program for a material's shader, sets the properties and draws.
 * ContrastStretch packs its fields into such a material.
 */
#include "platform/render/image_effects.h"

#include "platform/render/gpu.h"
#include "platform/render/window.h"

namespace gloam {
namespace {

constexpr float kGainPerIntensity = 0.2f;

constexpr const char* kCopy = "vec4 Shade(vec2 uv) { return texture(source, uv); }";

// With a positive aberration red is read further from the centre and blue nearer, so fringes grow
// towards the edges. At the centre the weight is 1 - spared, in the corners 1.
constexpr const char* kContrast = R"(
uniform float contrast;
uniform float aberration;
uniform vec4 tint;
uniform float spared;
vec4 Shade(vec2 uv) {
    vec2 fringe = (uv - 0.5) * aberration;
    vec4 middle = texture(source, uv);
    vec3 color = vec3(texture(source, uv + fringe).r, middle.g, texture(source, uv - fringe).b);
    vec2 fromCentre = uv * 2.0 - 1.0;
    float weight = 1.0 - spared * (1.0 - smoothstep(0.2, 1.4, dot(fromCentre, fromCentre)));
    return vec4(mix(middle.rgb, ((color - 0.2) * contrast + 0.2) * tint.rgb, weight), middle.a);
})";

// Keyed by the whole source text, so a shader is built once, and one that fails is not tried
// again.
const gpu::Program& ProgramOf(const std::string& shader) {
    static std::map<std::string, gpu::Program> programs;
    const auto known = programs.find(shader);
    return (known != programs.end() ? known : programs.emplace(shader, gpu::Program::FullArea(shader)).first)->second;
}

void SetProperties(const gpu::Program& program, const Material& material) {
    for (const auto& [name, value] : material.floats) program.Set(name.c_str(), value);
    for (const auto& [name, value] : material.vectors) program.Set(name.c_str(), value);
    int unit = 0;
    for (const auto& [name, texture] : material.textures) {
        // Units start at 1 because Blit puts the source on 0.
        if (texture) program.Set(name.c_str(), texture->Picture().Surface(), ++unit);
    }
}

}  // namespace

REFLECT(Vignette, Component) {
    FIELDS(intensity);
}
REFLECT(ScreenOverlay, Component) {
    FIELDS(intensity);
}
REFLECT(ImageEffect, Component) {}
REFLECT(ContrastStretch, ImageEffect) {
    FIELDS(contrast, tint, aberration, spared);
}

// The neutral 3.4 gives a gain of 1, and 5.4 gives 1.4; from -1.6 down it stays 0.
float ScreenOverlay::Gain() const {
    return std::max(1 + (intensity - kNeutralIntensity) * kGainPerIntensity, 0.f);
}

void ContrastStretch::Apply(const RenderTexture& source, RenderTexture& destination) {
    Material material;
    material.shader = kContrast;
    material.floats = {{"contrast", contrast}, {"aberration", aberration}, {"spared", spared}};
    material.vectors = {{"tint", tint}};
    Blit(source, destination, &material);
}

// The two must be different textures, as GL leaves reading from the current target undefined.
void Blit(const RenderTexture& source, RenderTexture& destination, const Material* material) {
    if (!Window::IsOpen()) return;
    const gpu::Program& program = ProgramOf(material && !material->shader.empty() ? material->shader : kCopy);
    // A shader that did not build leaves the destination as it was.
    if (!program.Use()) return;
    if (material) SetProperties(program, *material);
    gpu::Surface& target = destination.Picture().Surface();
    program.Set("source", source.Picture().Surface(), 0);
    target.BindAsTarget(target.Area());
    gpu::SetBlending(gpu::Blending::replace);
    gpu::DrawFullArea();
}

}  // namespace gloam
