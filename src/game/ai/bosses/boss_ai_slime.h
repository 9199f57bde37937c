// The boss of the catacombs. It spits volleys from afar, and after each slam oozes off to another spot. Once wounded it
// turns furious or poisonous by turns; while poisonous it leaves pools, and hits split small slimes off it.
#pragma once

#include "game/ai/bosses/story_boss.h"

namespace gloam {

class SpriteRenderer;

class BossAI_Slime : public StoryBoss {
public:
    enum class BOSS_SLIME_PHASES { BEGIN, AGGRESSIVE, POISONED };

    BOSS_SLIME_PHASES BossPhase = BOSS_SLIME_PHASES::BEGIN;
    float archCD = 3;
    float changePhaseChance = 0.05f;  // per physics step, once a change is allowed
    float hpAggressive = 0.7f;        // the shares of health below which each phase can begin
    float hpPoisoned = 0.55f;
    float timeAggressive = 8;
    float timePoisoned = 10;
    Ref<SceneObject> slimeMob;
    Ref<SpriteRenderer> jelly;                   // takes the colour of the phase
    std::vector<Ref<SceneObject>> phaseEffects;  // by phase

    BossAI_Slime();

    void OnFirstFrame() override { Start(SetUp()); }
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDamage() override;

private:
    Routine SetUp();
    // True when the phase has changed.
    bool UpdatePhase();
    bool Enter(BOSS_SLIME_PHASES phase);
    void Assault();
    void Spit();
    Vec2 PickFreeSpot() const;
    void Withdraw();
    std::vector<Ref<AIController>> LivingBrood() const;
    void OnDefeated() override;
};

}  // namespace gloam
