// Keeps monsters hidden around its object, and lets them out when that is destroyed.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SpawnOnDestroy : public Component {
public:
    std::vector<Ref<SceneObject>> obj;
    int minMobsCount = 0;
    int maxMobsCount = 0;  // one more than the most
    float range = 0;
    LayerMask obstacles;
    std::vector<Ref<SceneObject>> objects;

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Vec2 FreePoint() const;
};

}  // namespace gloam
