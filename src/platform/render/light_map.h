// The light that falls on each part of a camera's view, at a low resolution; lit sprites are multiplied by it.
//
// Each light gets a ShadowMap, which becomes one row of a texture. One draw call adds up all lights, each looking up
// a fan of neighbouring directions, which gives the penumbra. A second softens the sum and adds ambience and vignette.
#pragma once

#include <map>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/gpu.h"

namespace gloam {

class LightMap {
public:
    LightMap();

    // Null when the camera has neither lights nor a vignette. Valid until the next call.
    const gpu::Surface* Draw(const Camera& camera);

private:
    struct Surfaces {
        Surfaces(Vec2i size, gpu::Surface::Format format);

        gpu::Surface sum;
        gpu::Surface finished;
    };

    Surfaces& SurfacesFor(const Camera& camera);
    void AddLights(const Camera& camera, bool shadows, gpu::Surface& sum);

    gpu::Program lightProgram_;
    gpu::Program finishProgram_;
    gpu::Surface reaches_;
    std::map<std::pair<Vec2i, bool>, Surfaces> surfaces_;
};

}  // namespace gloam
