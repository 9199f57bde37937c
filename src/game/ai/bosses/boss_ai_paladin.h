// The boss of the garden, who kneels in his hall until a hero enters or strikes him. He fights with shield, volleys and
// a hammer that he throws. Wounded, he turns into a larger, four-armed thing that spins, and that now and then
// withdraws to turn everything around it to stone.
#pragma once

#include "game/ai/bosses/story_boss.h"

namespace gloam {

class SpriteRenderer;
class TriggerEvent;

class BossAI_Paladin : public StoryBoss {
public:
    // His hall
    Ref<UO_Door> doorEnter, doorExit;
    Ref<TriggerEvent> triggerEvent;

    // Hammer and shield
    Ref<SceneObject> HummerChild;  // in his hand
    Ref<SceneObject> HummerGo;     // in the air
    bool hummerSkill = false;      // it is out of his hand
    float nextSkill = 0;           // no throw or spin before this
    bool block = false;
    float blockNext = 0;

    // The second phase
    bool secondPhase = false;
    Ref<SpriteRenderer> SecondHandLeft, SecondHandRight;
    Shared<AudioClip> SFX_Scream;
    std::vector<Shared<AudioClip>> SFX_Abyss, SFX_StoneCrashes;

    // The rock phase
    Ref<SceneObject> Particles2;         // falling rocks
    Ref<SceneObject> RockParticles;      // shown while it lasts
    Ref<SceneObject> RockMark;           // is scaled to the petrifying area
    Ref<SceneObject> RockParticlesBack;  // near its end
    Shared<Debuff> RockDebuff;
    Vec2 rockPosition;
    float rockMainCD = 20;  // from the end of one to the next
    float rockTime = 5;
    float rockCD = 0.05f;         // between passes
    float rockRange = 2;          // at the start
    bool rockPhaseStart = false;  // he walks to `rockPosition`
    bool rockPhase = false;
    float rockTimer = 0;
    float range = 0;

    BossAI_Paladin();

    // Waiting and the intro (boss_ai_paladin.cpp)
    void OnFirstFrame() override { Start(SetUp()); }
    void OnFrame() override;
    void InitBoss();
    bool CanBlock() const override { return true; }

    // The choice of what to do (boss_ai_paladin_tactics.cpp)
    void OnPhysicsStep() override;
    void UseHummerSkill();
    void ShieldArch();

    // Animation events and the rock phase (boss_ai_paladin_skills.cpp)
    // Throws the hammer, or catches it when it is out.
    void HummerSkillEvent();
    void SecondPhaseEvent();
    void Attack360Event();
    void StartRockPhase();
    void RockEvent();
    void InstParticles(int i);
    void PlaySFX_Scream();

private:
    Routine SetUp();
    Routine InitBossCoroutine();
    Routine CameraClampCoroutine();
    void WakeFromHit();
    void SealHall();
    void GatherHeroes(bool wherever);
    void ShowExtraArms(bool shown);
    void OnDefeated() override;

    bool ChangePhase();
    void WalkToRock();
    void FightFromAfar(float sqrDistance, float angle);
    void FightUpClose(float sqrDistance, float angle);
    void Strike(float angle);
    void Approach(float sqrDistance, Vec2 stepBack);
    void SetGuard(bool raised, float pace);

    void ThrowHammer();
    Routine RockCoroutine();
    void PetrifyAround();
    void EndRockPhase();
};

}  // namespace gloam
