// How a picture is laid on what lies behind it. No material means: lit, ordinary transparency.
#pragma once

#include <map>
#include <string>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace gloam {

enum class Blend { over, multiply, erase };

// Looks mix freely within one draw call as long as the blend stays the same.
struct Look {
    bool lit = true;     // Multiplied by the camera's light map.
    float grey = 0;      // 1 drains all colour.
    float fill = 0;      // 1 gives a flat silhouette in the tint.
    float additive = 0;  // 1 adds to the background instead of covering it.
    Blend blend = Blend::over;
};

class Material : public Asset {
public:
    Color color{1, 1, 1, 1};  // Multiplies the tint.
    bool lit = true;
    float grey = 0;
    float fill = 0;
    float additive = 0;
    Blend blend = Blend::over;
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 0;  // World units; sprite renderers only.

    // For image effects: GLSL that defines `vec4 Shade(vec2 uv)`; it may read `source` and any property set below.
    std::string shader;
    std::map<std::string, float> floats;
    std::map<std::string, Color> vectors;  // Colours and other four-component values.
    std::map<std::string, Shared<RenderTexture>> textures;

    Look ToLook() const { return {lit, grey, fill, additive, blend}; }
};

}  // namespace gloam
