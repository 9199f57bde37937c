// Lays a shadow object under the tiles of its layer, and can make their outline shade the lights.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class GenerateShadowsUnderTilemap : public Component {
public:
    Ref<SceneObject> shadowPrefab;
    bool _updateSoftShadows = false;
    bool _onlyBorder = true;

    void OnCreate() override;
    void UpdateSoftShadows();
};

}  // namespace gloam
