// The brain of monsters, pets and summons.
#pragma once

#include "game/actors/controller.h"
#include "game/ai/ai_behaviors.h"

namespace gloam {

class AI_Tag;
class PathAgent;
class RangeTrigger;

class AIController : public Controller {
public:
    using BEHAVIORS = AIBehavior;
    using ADDITIONAL_BEHAVIORS = AIExtraBehavior;
    using BEHAVIORS_INVOKABLE = AIInvokable;

    std::vector<BEHAVIORS> behaviorsList;
    std::vector<ADDITIONAL_BEHAVIORS> additional_behaviorsList;
    Ref<PathAgent> _ai;
    Ref<RangeTrigger> trigger;
    Ref<SceneObject> _target;
    Ref<SceneObject> followTarget;
    float agrRange = 5;
    float pursuitDistance = 10;
    bool autoAddToGM = false;
    bool isSummoned = false;
    bool defaultAttackAnimation = false;
    bool firstTarget = false;
    bool fireEffect = false;
    bool continusAttack = false;
    bool wasAttackedFromPlayer = false;
    float shieldCD = 0;
    Ref<SceneObject> spawnedGo;
    std::vector<Ref<SceneObject>> spawnList;
    Ref<SceneObject> explorationGo;
    bool explorateAll = true;
    float explorateRange = 3;
    std::vector<Shared<Debuff>> MagicDebuffsList;

    bool Has(BEHAVIORS flag) const { return Contains(behaviorsList, flag); }
    bool Has(ADDITIONAL_BEHAVIORS flag) const { return Contains(additional_behaviorsList, flag); }
    void Add(BEHAVIORS flag) {
        if (!Has(flag)) behaviorsList.push_back(flag);
    }
    void Add(ADDITIONAL_BEHAVIORS flag) {
        if (!Has(flag)) additional_behaviorsList.push_back(flag);
    }
    void Remove(BEHAVIORS flag) { RemoveFirst(behaviorsList, flag); }
    void Remove(ADDITIONAL_BEHAVIORS flag) { RemoveFirst(additional_behaviorsList, flag); }

    void AddExplosionOnDie() { Add(BEHAVIORS::EXPLORATION_ON_DIE); }

    // TODO(ai): the brain.
    void FixedUpdateTick() {}
    void UpdateTarget() {}
    bool HasTarget() { return static_cast<bool>(_target); }
    void OverlapTargets(bool /*callToFind*/) {}
    void UseContinusAttack(float /*angle*/, float /*distance*/) {}
    // Empty when the monster has no such part.
    Ref<AI_Tag> TryGetAiComponent(BEHAVIORS_INVOKABLE /*kind*/) const { return {}; }
    virtual void OnDeath() {}
};

}  // namespace gloam
