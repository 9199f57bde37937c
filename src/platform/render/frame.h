// Draws the picture: cameras into their textures, cameras onto the screen, then the overlays.
// A headless game draws only when someone asks to see the result.
#pragma once

#include <optional>

#include "platform/render/image_effects.h"
#include "platform/render/light_map.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/system.h"

namespace gloam {

class Frame : public System {
public:
    void Draw() override;

    // Needs an open window. Without `intoTextures` the cameras that draw into textures are left out.
    gpu::Surface& Compose(bool intoTextures = true);
    void DrawNow(Camera& camera);
    // Brings a texture up to date with the cameras that a headless game has not been drawing.
    void CatchUp(const RenderTexture& texture);
    Screen::Statistics LastStatistics() const { return statistics_; }

private:
    void KeepTargets();
    void DrawCamera(Camera& camera);
    void ApplyEffects(const std::vector<Ref<ImageEffect>>& effects, gpu::Surface& target, const Rect& viewport);
    void DrawWorld(const Camera& camera, gpu::Surface& target, const Rect& viewport);
    // Null when the camera needs none.
    const gpu::Surface* DrawLightMap(const Camera& camera);
    void DrawRenderer(Renderer& renderer);

    Batch batch_;
    RenderTexture screen_;
    std::array<RenderTexture, 2> effectBuffers_;
    std::optional<LightMap> lightMap_;
    Screen::Statistics statistics_;
};

}  // namespace gloam
