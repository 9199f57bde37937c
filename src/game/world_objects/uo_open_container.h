// A container with a lid, which is pushed away from the user. Out comes its loot, or a surprise.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class AudioClip;
class Container;
class Creature;

struct ObjectWithChanceClass {
    Ref<SceneObject> gameObject;
    int chance = 1;    // a weight
    int maxCount = 1;  // from 2 on, one more than the most copies
    float autoDestroyTimer = -1;
    bool rotateToTarget = false;
};

class UO_OpenContainer : public IUO {
public:
    std::vector<ObjectWithChanceClass> altSpawn_objects;
    float altSpawn_chance = 0;
    Ref<Container> targetContainer;
    Ref<SceneObject> onLidDestroyObjects;
    float onLidDestroyRange = 0.2f;
    int onLidDestroyCount = 0;
    bool used = false;
    std::vector<Shared<AudioClip>> SFX_OnOpen;
    std::vector<Shared<AudioClip>> SFX_OnLidDestroy;

    // On this peer only.
    void Open();
    // Events of the opening clips; the offset is along the object's own x.
    void Anim_ActivateDrop(float offset);
    void Anim_OnLidDestroy(float offset);
    // Null when all weights are 0.
    const ObjectWithChanceClass* GetRandomObject() const;

    bool Condition(Ref<Creature> t) override { return NetworkCondition(t) && !used; }
    void OnUse() override;

private:
    void Release(const ObjectWithChanceClass& surprise, Vec2 centre);
};

}  // namespace gloam
