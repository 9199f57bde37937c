// The butcher fights with a cleaver and an axe, and side-steps between blows. Once hurt he swings both on chains, and
// pulls himself across the room after his axe. As a champion he never gets that far.
#pragma once

#include "game/ai/bosses/duellist.h"
#include "platform/animation/state_behaviour.h"

namespace gloam {

class FollowForObject;
class ModifyLineRenderer;

class BossAI_M_Butcher : public Duellist {
public:
    enum class ChainDushState { _none, StartAxeChain, AxeFoundTarget, WaitButcherJump, ButcherJump };

    // The heads and the shafts of the cleaver, the two-handed axe (1) and the chained axe (2).
    Ref<Collider> collBlade, collAxe1, collAxe2;
    Ref<Collider> collShaft_blade, collShaft_axe1, collShaft_axe2;
    Ref<SceneObject> legsRoot;
    Ref<SceneObject> fireballPrefab, fireExplosionPrefab;
    Ref<FollowForObject> firePreview;
    // A weapon that has left his hands is a copy, to which its chain leads.
    Ref<SceneObject> dummyAxe_Prefab, dummyBlade_Prefab;
    Shared<Sprite> axe_def, axe_inGround;
    Ref<ModifyLineRenderer> mlr_blade, mlr_axe;

    bool secondPhase = false;
    GlobalDirection sideMove = GlobalDirection::Down;  // seen with Up as his front; Up itself is no side step
    bool sideMoveMod = false;
    float nextBackMove = 0;
    float nextLongAttack = 10;
    float nextLongAttack_run = 0, nextLongAttack_arch = 0, nextLongAttack_main = 0;
    Ref<SceneObject> dummyAxe_Temp, dummyBlade_Temp;
    Vec2 axeFoundPosition;
    ChainDushState chainDushState = ChainDushState::_none;

    // The fight (boss_ai_m_butcher.cpp)
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void InitFinish();

    // Animation events (boss_ai_m_butcher_weapons.cpp)
    // 1, 2 and 3 arm the cleaver, the two-handed and the chained axe; their negatives disarm one, and 0 all.
    void ChangeWeaponState(int value);
    void ChangeState_CollBlade(bool active);
    void ChangeState_CollAxe_TwoHanded(bool active);
    void ChangeState_CollAxe(bool active);
    // Leaves the cleaver (1) or the axe (2) lying, or throws the axe (3). -1 and -2 take one back, and 0 both.
    void SpawnDummy(int index);
    void ChangeState_ChainDush() { chainDushState = ChainDushState::ButcherJump; }
    void ArchEvent_3();
    void ArchEvent_Circle();
    void ArchFireball_Single();
    void ArchFireballs();
    void AttachFirePreview(int axe);
    void ButcherExplosion();
    void OnDisable() override;

private:
    // These two return false when the step ends without a walk.
    bool Act(const Sighting& foe);
    bool SideStep(const Sighting& foe);
    bool ChooseSide();
    Vec2 Towards(GlobalDirection side) const;
    bool CheckObstacle(GlobalDirection side, float distance) const;
    void StopSideStepping();
    void Stand();
    void AnimateWalk(const Sighting& foe) const;

    void AttackFirstPhase(const Sighting& foe);
    void AttackFirstPhase_Long(const Sighting& foe);
    // Each gives the trigger of its attack, or nothing.
    const char* ChooseRush();
    const char* ChooseVolley(const Sighting& foe, float roll);
    const char* ChooseMainAttack(const Sighting& foe);
    static const char* ChooseChainAttack(const Sighting& foe);

    void DamageAlongChains();
    void StepChainDush();
    bool TryGetAxeChainPosition();
    void ThrowFireball(float sideways, float damageFactor);
};

// Lets the butcher loose when its state is left.
class MB_StartFight : public StateBehaviour {
public:
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace gloam
