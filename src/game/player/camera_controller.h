// The camera service: one camera for each local player. It lives on the rig that outlasts scenes.
#pragma once

#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/scene/scene.h"

namespace gloam {

class CameraController : public Component {
public:
    static inline Ref<CameraController> Instance;

    bool controled = false;
    bool inventoryOffset = false;

    // TODO(player): a camera for each player; these know only one.
    Ref<Camera> cam() const { return GetComponentInChildren<Camera>(); }
    int CamerasCount() const { return 1; }
    Vec2 GetScreenPoint(Vec2 worldPosition) const { return cam()->WorldToScreen(worldPosition); }
    float NearestCamDistanceSqr(Vec2 position) const { return SqrDistance(Position2D(), position); }
    Ref<Vignette> GetBlur(int /*playerID*/) const { return cam()->GetComponent<Vignette>(); }
    Ref<ContrastStretch> GetContrastStretch(int /*playerID*/) const { return cam()->GetComponent<ContrastStretch>(); }
    void FX_VignetteAndChromaticAberration(int playerID, float value) { GetBlur(playerID)->intensity = value; }
    void UpdateLightingAmbient(Color color) { cam()->GetComponent<LightRenderer>()->ambientLight = color; }

    // TODO(player): follow the heroes, and shake.
    void HardUpdatePosition() {}
    void Stop() {}
    void Shake(int /*playerID*/, float /*time*/, float /*str*/, bool /*ignoreControlled*/) {}
    void ShakeAll(float /*time*/, float /*str*/, bool /*ignoreController*/) {}

    void OnCreate() override {
        Instance = this;
        Owner()->KeepAcrossScenes();
    }
};

}  // namespace gloam
