/*
 * Settles which peer drives an actor and ties the actor into the floor and to its summons.
 * Creation and enabling both try to take control at once, which succeeds offline or when the
 * creature confirms ownership. Otherwise a routine waits until the network entity is attached,
 * takes its owner flag as the answer and lets an owned brain join the game manager's lists. On
 * destruction the controller takes its summons and pets with it. The small queries at the end read
 * state kept by other components, so they tolerate those being absent.
 */
#include "game/actors/controller.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/coop/creature_network_controller.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/render/sprite.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(Controller, Component) {
    FIELDS(speed_move, speed_rotate, animSpeed, ignoreSurface, canRotate, anim_directionalMove, stepTime,
           stepTimeParticles, attackRotateRange, targets, obstaclesLayer, destrObstaclesLayer, explRadius);
    FIELDS(warriorSkill_Speed, warriorSkill_Strength, warriorSkill_Special, archerSkill_Speed, archerSkill_Strength,
           archerSkill_Special, wizardSkill_Speed, wizardSkill_Strength, wizardSkill_Special, hunterSkill_Speed,
           hunterSkill_Strength, hunterSkill_Special, bersSkill_Speed, bersSkill_Strength, bersSkill_Special, NecroSPD,
           NecroSTR, NecroSPEC);
    // Skill levels are registered from the table that also holds their storage keys, so a new row
    // there needs no second entry here.
    for (const SkillLevelKey& skill : SkillLevelKeys()) type.AddField(skill.fieldName, skill.field);
    FIELDS(ExplClouds, RollClouds, rollParticles, AttackDebuff, SlowlyDebuff, shield_Mirror, shield_PushOnDamage,
           shield_UndeadStun, shield_DamageMod, BloodDebuff, arrowGo);
    FIELDS(fireball, lightball, lightsword, darkFlame, healParticles, fireExpl, wizShield, controlParticles, wizPoison,
           ctrl_icon, ctrl_effect, arrowGoSlowly, arrowGoKnive, hunterSignParticles, hunterSignDebuff);
    FIELDS(BersRage, BersCombatMad, BersVampHP, BersMoveToTargetTrail, necroArrows, Skeletons, SkeletonArchers, Zombies,
           necroFire, necroSoul, necroRune_Spawner, necroRune_Blood, necroRune_Ressurection, mp_seal);
    METHODS(Staing, UpdateSpeedModifier, UpdateSpawnedMobsList, PushMe, ResetOnGetDamage);
    METHODS(AttackEvent, ArchEvent, HunterAttack, WizEvent, ChangeAlpha, AlphaOff, AnimHyperArmorState);
    METHODS(ExplosionEvent, ArchToAnyDirectionEvent, PlayBowSFX, BackRollEvent, FrontRollEvent, ThrowKnives, HunterSign,
            DisableBersTrail, Necr_SpawnPet);
}

namespace {
constexpr float kAuthoredSpeedScale = 0.725f;
}

void Controller::OnCreate() {
    TakeControlIfOwn();
    // Scaled at creation because enabling can happen repeatedly: 8 becomes 5.8 once, and a second
    // pass would make it 4.205.
    speed_move *= kAuthoredSpeedScale;

    attackTrail = Owner()->Find("AttackTrail");
    // The trail may sit one level deeper, under the first child. It is moved directly beneath the
    // owner before its local position and angle are set, as those are relative to the parent.
    if (!attackTrail && Owner()->ChildCount() > 0) attackTrail = Owner()->Child(0)->Find("AttackTrail");
    if (!attackTrail) return;
    attackTrail->SetParent(Owner());
    attackTrail->SetLocalPosition({});
    attackTrail->SetLocalAngle(kTrailAngle);
}

void Controller::OnEnable() {
    rigid = GetComponent<Body>();
    anim = GetComponent<Animator>();
    _creature = GetComponent<Creature>();
    if (anim) {
        anim->SetFloat("speed", animSpeed);
        anim->SetFloat("speedAttack", 1);
    }
    // Must follow the caching above, since ownership is asked of `_creature`. The call from
    // OnCreate can come before that field is filled, which is why the test there allows for null.
    TakeControlIfOwn();
    if (!controlled) Start(WaitNet_OnEnable());
}

// Can grant control but does not withdraw it; WaitNet_OnEnable is what may write false.
void Controller::TakeControlIfOwn() {
    if (!Network::IsConnected() || (_creature && _creature->NetConfirm())) controlled = true;
    if (controlled && IsPlayer()) LoadPrefs();
}

Routine Controller::WaitNet_OnEnable() {
    while (!_creature->Entity() || !_creature->Entity()->IsAttached()) {
        // A session that ends during the wait stops the routine and leaves `controlled` as it was.
        if (!Network::IsConnected()) co_return;
        co_await PhysicsStep();
    }
    controlled = _creature->Entity()->IsOwner();
    if (controlled) JoinFloor();
}

void Controller::JoinFloor() {
    const Ref<AIController> brain = dynamic_cast<AIController*>(this);
    const Ref<GameManager> manager = GameManager::Instance;
    // Heroes drop out here because their controller is no AIController. The search in `mobsAI`
    // keeps a brain that is enabled again from being listed and counted twice.
    if (!brain || !brain->autoAddToGM || !manager || Contains(manager->mobsAI, brain)) return;
    manager->mobsAI.push_back(brain);
    const Ref<Mob> mob = _creature->AsMob();
    // Both branches leave the brain in `mobsAI`, but `mobsCount` grows just for mobs without
    // `uncheckInGM`. Creatures that are no Mob go to the alternative list as well.
    if (mob && !mob->uncheckInGM) {
        manager->mobsGo.push_back(Owner());
        ++manager->mobsCount;
        if (const Ref<CreatureNetworkController> partner = mob->NetEntityCreature()) partner->WriteCounted();
    } else {
        manager->mobsGoAlt.push_back(Owner());
    }
}

void Controller::OnDestroy() {
    if (SpawnedMobs.empty() && Pets.empty()) return;
    UpdateSpawnedMobsList();
    for (const Ref<SceneObject>& summon : SpawnedMobs) Destroy(summon);
    for (const Ref<SceneObject>& pet : Pets) Destroy(pet);
}

Ref<Character> Controller::Hero() const {
    // Before `_creature` is cached, the hero is looked up among the owner's components instead.
    return _creature ? _creature->AsHero() : GetComponent<Character>();
}

bool Controller::IsPlayer() const {
    return dynamic_cast<const PlayerController*>(this) != nullptr;
}

bool Controller::IsBlocking() const {
    // The animator's parameter is itself the blocking state, so an actor without an animator does
    // not block.
    return anim && anim->GetBool("Block");
}

bool Controller::IsMagicShieldUp() const {
    // A shield object that is active itself but sits under an inactive parent counts as down.
    return wizShield && wizShield->ActiveInHierarchy();
}

bool Controller::networkArrowSpawn() {
    return Network::IsConnected();
}

}  // namespace gloam
