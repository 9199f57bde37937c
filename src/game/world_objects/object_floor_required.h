// Shows one of several objects, such as chests of rising quality: the best that depth and luck allow.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

struct ObjFloorReqHolder {
    Ref<SceneObject> obj;
    int minFloor = 0;
    int normalFloor = -1;  // from this floor on it needs no luck
    int chance = 100;      // percent
};

class ObjectFloorRequired : public Component {
public:
    std::vector<ObjFloorReqHolder> objects;
    bool ignoreChance = false;
    bool destroyBadChildren = false;

    void SortObjects();
    void Initialize();

    void OnFirstFrame() override;

private:
    bool Passes(const ObjFloorReqHolder& entry, int depth) const;
    void Reject(Ref<SceneObject> object) const;
};

}  // namespace gloam
