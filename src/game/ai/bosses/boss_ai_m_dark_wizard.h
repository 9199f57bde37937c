// The dark wizard fights with homing shots, beams, fire turrets and a shield, and blinks away when he is pressed. As
// he weakens he brings down the cover of his sanctum, a pair of walls at a time. His front is his up axis.
#pragma once

#include "game/ai/bosses/duellist.h"

namespace gloam {

class BeamController;
class DestroyableWall;

class BossAI_M_DarkWizard : public Duellist {
public:
    enum class AttackTypes {
        _none,
        melee,
        dist,
        dist3,
        beams,
        beamGiant,
        fireArea,
        fireSpawner,
        activateShield,
        changeState
    };

    Ref<SceneObject> archPoint;
    Ref<BeamController> beamL, beamR, beamGiant;
    Ref<SceneObject> FirePrefab;  // a turret
    Ref<SceneObject> selfEffectGo, trailEffectGo;
    Ref<SceneObject> TeleportationEffectPrefab, destroyShieldEffectPrefab;
    std::vector<Shared<AudioClip>> shieldGetDanageSFX, castSFX;
    Shared<AudioClip> shieldDestroySFX, teleportationSFX, wallDestroySFX;
    bool _debug = false;

    // His arena
    std::vector<Ref<SceneObject>> teleportationPoints;
    std::vector<Ref<SceneObject>> touches;  // torches, lit in pairs when the fight starts
    std::vector<Ref<DestroyableWall>> walls_Left, walls_Right;
    std::vector<Ref<SceneObject>> wallsOnDestroy;
    Ref<SceneObject> wallsOnDestroy_fire;

    float nextShield = 0;  // while the shield is up, when it ends
    float nextPush = 0;
    int stateCounter = 0;
    int shieldHP = 0;
    std::array<AttackTypes, 2> lastAttacks{};  // the newest last

    BossAI_M_DarkWizard() : Duellist(GlobalDirection::Up) {}

    // The fight (boss_ai_m_dark_wizard.cpp)
    void OnCreate() override;
    void OnFirstFrame() override;
    void FurnishFrom(const BossAI& standIn) override;
    void OnPhysicsStep() override;

    // Spells, most of them animation events (boss_ai_m_dark_wizard_spells.cpp)
    void AttackEvent_Melee();
    void AttackEvent_Dist();
    void AttackEvent_Dist3();
    void BeamSetActive(bool activate);
    void BeamSetActive_True() { BeamSetActive(true); }
    void BeamSetActive_False() { BeamSetActive(false); }
    void Event_EnableShield();
    void Event_DisableShield();
    void Event_SpawnFirePrefabForward();
    void Event_SpawnFireRandom();
    void RandomTeleportation() { Start(DisableTrail()); }
    void ChangeState_DestroyWall();
    void ChangeState_SpawnRandomDirSphere(int count);
    void SetDamageShield(float dmg) override;
    void ResetOnGetDamage() override;

private:
    void EnrichRewards() const;
    Routine ActivateTouches();
    // False while the fire area takes up all his attention.
    bool TendShield();
    void SteerGiantBeam();
    bool TryChangeState(const Sighting& foe);
    bool TryShieldedSpell();
    void ChooseAttack(const Sighting& foe);
    void Cast(AttackTypes type, const Maneuver& maneuver);
    void Record(AttackTypes type) { lastAttacks = {lastAttacks[1], type}; }
    bool IsFresh(AttackTypes type) const { return !Contains(lastAttacks, type); }
    bool IsBelow(float healthPercent) const;

    Ref<ArrowController> Conjure(Vec3 position) const;
    void SendSphere(ArrowController& sphere, Vec2 direction, const HitSource& source) const;
    void LightTurret(Vec2 point, float seconds) const;
    Routine DisableTrail();
    Ref<SceneObject> PickTeleportPoint() const;
    void DestroyWall(DestroyableWall& wall) const;
};

}  // namespace gloam
