// Components beside a camera that change its picture. Each acts while it is enabled.
#pragma once

#include "platform/render/material.h"

namespace gloam {

// Darkens the edges of the view.
class Vignette : public Component {
public:
    float intensity = 0.3f;
};

// The brightness setting.
class ScreenOverlay : public Component {
public:
    static constexpr float kNeutralIntensity = 3.4f;  // Leaves the picture as it was painted.

    float intensity = kNeutralIntensity;

    float Gain() const;
};

// A pass over the camera's finished picture; several run in the order of the components.
class ImageEffect : public Component {
public:
    virtual void Apply(const RenderTexture& source, RenderTexture& destination) = 0;
};

// Harsh contrast with a colour cast and fringes towards the edges: the world through poisoned eyes.
class ContrastStretch : public ImageEffect {
public:
    float contrast = 1.35f;
    Color tint{0.88f, 1.08f, 0.8f, 1};
    float aberration = 0.006f;
    float spared = 0;  // 0..1: how much the middle of the view keeps its own look, so the effect lies on the rim.

    void Apply(const RenderTexture& source, RenderTexture& destination) override;
};

// Copies a picture, through the material's shader when one is given. Does nothing without a graphics device.
void Blit(const RenderTexture& source, RenderTexture& destination, const Material* material = nullptr);

}  // namespace gloam
