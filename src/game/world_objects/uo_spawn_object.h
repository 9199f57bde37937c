// A mechanism whose use creates an object or a monster.
#pragma once

#include "game/generation/dressing/random_variants.h"
#include "game/world_objects/rearming_mechanism.h"

namespace gloam {

class Creature;

class UO_SpawnObject : public RearmingMechanism {
public:
    std::vector<Ref<SceneObject>> SpawnedPrefabs;
    Ref<SceneObject> SpawnObjectPosition;
    bool RandomObject = false;  // otherwise the second template, if there is one
    int mobLvlMod = 0;

    void OnUseRPC();

    bool Condition(Ref<Creature> t) override { return RearmingMechanism::Condition(t) && !SpawnedPrefabs.empty(); }
    void OnUse() override { OnUseRPC(); }
};

}  // namespace gloam
