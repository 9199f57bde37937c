// The pool of blood stains on the floor.
#pragma once

#include "game/ui/blood_type.h"
#include "platform/scene/scene.h"

namespace gloam {

class BloodManager : public Component {
public:
    using BloodType = gloam::BloodType;

    static inline Ref<BloodManager> Instance;

    std::vector<Ref<SceneObject>> bloodsPool;
    // TODO(ui): the stains.
    void SpawnBlood(BloodType /*type*/, Vec2 /*position*/, float /*randomRange*/) {}
    int CheckStaingOnBlood(Vec2 /*position*/, float /*radius*/) const { return 0; }
};

}  // namespace gloam
