// Strews copies of one object over the floor cells that can be seen from it.
#pragma once

#include "platform/common/curve.h"
#include "platform/scene/scene.h"

namespace gloam {

class SpawnObjectsOnCreate : public Component {
public:
    int range = 5;
    Curve chanceCurve;  // by distance, as a share of the range
    Ref<SceneObject> objPrefab;
    LayerMask obstacles = LayerMask::Of({8});

    void SpawnObjects();
    void RemoveCreatedObjects() {}

    void OnFirstFrame() override { SpawnObjects(); }
};

}  // namespace gloam
