/*
 * Runs the parts of a fight that bosses share: choosing a target, building up stagger, filling the
 * health panel and settling the arena on death. A physics step opens with BeginStep, which ticks
 * the creature and then looks for a target through CheckOtherTargets. OnDeath does its work once,
 * and NetConfirm decides whether this peer opens the whole arena or shows only its local rewards.
 * The panel widgets are fetched late from the heads-up display, so the panel methods call
 * TakeHudPanel before they touch them.
 */
#include "game/ai/bosses/boss_ai.h"

#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/combat/range_trigger.h"
#include "game/coop/boss_network_ctrl_pumpkinhead.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/ui/music_controller.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/spawner.h"
#include "game/world_objects/trap_spikes_trigger.h"
#include "game/world_objects/uo_door.h"
#include "platform/animation/animator.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"

namespace gloam {

// A boss's level changes what his creature and the arena's chests roll at their first frame.
constexpr int kBeforeLootIsRolled = -1;

REFLECT_ENUM(GlobalDirection, Up, Right, Down, Left);

REFLECT(BossAI, AIController) {
    FIELDS(isHero, canBeStunned, NotGetArrows, lvlMod, forwardDirection, gender, damageZones, containersDamageModifier,
           bloodPrefab, dustPrefab, dustSpawnPoints, hp1, hp2, textName);
    FIELDS(ActiveOnDeath, DeactiveOnDeath, OpenAllOnDeath, KillEveryoneOnDeath, dropModsList, maxSpawns, spawnCD,
           dmg_limit);
    type.Order(kBeforeLootIsRolled);
    METHODS(PushFront, DamageFront, ShakeScene, ShakeSceneLong, SpawnDustForward, SpawnDustAll, PlayerSFX_Footstep);
    // PushEveryone and SpawnDust are overloaded, so the cast picks the version that is registered
    // under the name: no arguments here, the leg index below.
    type.AddMethod<static_cast<void (BossAI::*)()>(&BossAI::PushEveryone)>("PushEveryone");
    type.AddMethod<static_cast<void (BossAI::*)(int)>(&BossAI::SpawnDust)>("SpawnDust");
}

namespace {

constexpr float kStrainDecay = 0.2f;
constexpr float kStrainLimitGrowth = 1.5f;
constexpr float kFrontHalfAngle = 90;

// An inactive object counts as dead, and so does one without a Creature, so a target that is
// switched off gets dropped at the next check.
bool IsAlive(Ref<SceneObject> object) {
    const Ref<Creature> creature = object && object->ActiveInHierarchy() ? object->GetComponent<Creature>() : nullptr;
    return creature && creature->alive;
}

void KillMonsters() {
    for (const Ref<Mob>& monster : Scene::FindComponents<Mob>()) {
        if (!monster || !monster->alive || monster->faction == c::Factions::Human) continue;
        // One that was summoned in this very frame has no health to lose yet.
        if (!monster->initialed) monster->Init();
        // The hit is sized by the maximum and not by the health left, and is marked as not coming
        // from a player.
        monster->SetDamage({.dmg = monster->HP_max(), .notPlayerDamage = true});
    }
}

}  // namespace

void BossAI::OnCreate() {
    InstanceOnFloor = this;
}

// A client only learns of the death by losing the boss.
void BossAI::OnDestroy() {
    AIController::OnDestroy();
    // hp1 is set only if the boss brought its own panel or has taken the display's. Without this
    // test ShowPanel would fetch the panel just to hide it.
    if (hp1 && !isHero) ShowPanel(false);
}

Ref<BossNetworkCtrl_Pumpkinhead> BossAI::NetEntityBoss() const {
    // A search that finds nothing is not remembered, so a partner that is added later is still
    // found.
    if (!netEntity_) netEntity_ = GetComponent<BossNetworkCtrl_Pumpkinhead>();
    return netEntity_;
}

// Offline this peer decides. In a session the network partner must be attached and owned here; a
// boss without a partner leaves the answer to its creature.
bool BossAI::NetConfirm() const {
    if (!Network::IsConnected()) return true;
    const Ref<BossNetworkCtrl_Pumpkinhead> partner = NetEntityBoss();
    return partner ? partner->IsAttached() && partner->IsOwner() : GetComponent<Creature>()->NetConfirm();
}

Ref<Character> BossAI::LocalHero() {
    if (const Ref<Character> own = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr) return own;
    const Ref<SceneObject> tagged = Scene::FindWithTag("Player");
    return tagged ? tagged->GetComponent<Character>() : nullptr;
}

bool BossAI::HealthBelow(float share) const {
    return _creature->HP < share * _creature->HP_max();
}

bool BossAI::HealthAbove(float share) const {
    return _creature->HP > share * _creature->HP_max();
}

void BossAI::StartFight() {
    FightStarted = true;
    // OnDeath releases the camera again. A champion never takes it.
    if (!isHero && CameraController::Instance) CameraController::Instance->overrideTarget = Owner();
}

void BossAI::TakeHudPanel() {
    const Ref<PlayerInputManager> hud = PlayerInputManager::Instance;
    // One missing widget is enough to replace all three. Without a display nothing is set, and the
    // next call tries again.
    if ((hp1 && hp2 && textName) || !hud) return;
    hp1 = hud->bossHp1;
    hp2 = hud->bossHp2;
    textName = hud->bossNameText;
    if (hp1 && !isHero) hp1->Owner()->Parent()->SetActive(true);
}

void BossAI::ShowPanel(bool shown) {
    // Taking the panel can switch it on, so it has to happen before the wanted state is applied.
    TakeHudPanel();
    if (hp1) feedback::Show(hp1->Owner()->Parent(), shown);
}

void BossAI::UpdateStatsUI() {
    if (!_creature) return;
    TakeHudPanel();
    const std::string& name = _creature->creatureLocalizedName.Text();
    if (textName && !name.empty()) textName->SetText(name + LvlStr(_creature->lvl));
    // Both bars get the same share: 30 health of 120 fills each to 0.25.
    for (const Ref<Image>& bar : {hp1, hp2}) {
        if (bar) bar->fillAmount = _creature->HP / _creature->HP_max();
    }
}

bool BossAI::BeginStep() {
    _creature->FixedUpdateTick();
    // Checked after the upkeep, so a boss that the upkeep leaves dead does not act in this step.
    if (!_creature->alive) return false;
    oncePerUpdateAI = true;
    CheckOtherTargets();
    return static_cast<bool>(_target);
}

// The order matters: a dead target is dropped first, then sensing may replace the one that is
// left, and the hero is taken only if there is still nobody. A champion has no such fallback and
// can end up without a target.
void BossAI::CheckOtherTargets() {
    if (const Ref<Character> hero = isHero || targetPC ? nullptr : LocalHero()) targetPC = hero->Player();
    if (!IsAlive(_target)) _target = {};
    // An empty list counts like having no trigger: a boss then searches by overlap, while a
    // champion keeps what he has.
    if (trigger && trigger->IsActiveAndEnabled() && !trigger->targetsList.empty()) {
        PickNearestSensed();
    } else if (!isHero) {
        OverlapTargets(false);
    }
    if (!isHero && !_target && targetPC) _target = targetPC->Owner();
}

void BossAI::PickNearestSensed() {
    const Ref<SceneObject> current = _target;
    float nearest = kInfinity;
    for (const Ref<Creature>& other : trigger->targetsList) {
        if (!other || other == _creature || other->faction == _creature->faction || !other->alive) continue;
        const float sqrDistance = SqrDistanceTo(other->Owner());
        // The current target needs no clear line, but a new one does. A target 3 units away behind
        // a wall (9 squared) is kept against a visible one at 4 (16), and lost to a visible one at
        // 2 (4). If nobody qualifies, the old target stays.
        if (sqrDistance >= nearest || (other->Owner() != current && IsBlocked(other->Position2D()))) continue;
        nearest = sqrDistance;
        _target = other->Owner();
    }
}

// A boss only staggers while it faces its target; until then the strain waits.
bool BossAI::AddDamageLimitValue(float value) {
    // Hits taken under hyperArmor are not saved up; they add no strain at all.
    if (hyperArmor) return false;
    dmg_limit_curValue += value;
    // Without a target the facing is not asked, and the limit alone decides.
    if (dmg_limit_curValue < dmg_limit || (_target && AngleTo(_target->Position2D()) >= kFrontHalfAngle)) return false;
    dmg_limit_curValue = 0;
    if (anim) anim->SetTrigger("BossGetDamage");
    // With the default limit of 35, a strain of 30 and a hit of 10 make 40: the boss staggers, the
    // strain returns to 0, and the next stagger needs 52.5, the one after it 78.75.
    dmg_limit *= kStrainLimitGrowth;
    return true;
}

void BossAI::DecayDamageLimit() {
    // The last subtraction may leave the strain a fraction below zero, where the decay stops.
    if (dmg_limit_curValue > 0) dmg_limit_curValue -= kStrainDecay * Time::kStep;
}

void BossAI::UpdateList() {
    // A summon without a Creature stays listed for as long as it exists, since only creatures can
    // be found dead.
    std::erase_if(spawned, [](Ref<SceneObject> summon) {
        const Ref<Creature> creature = summon ? summon->GetComponent<Creature>() : nullptr;
        return !summon || (creature && !creature->alive);
    });
}

void BossAI::ActivateSpawners(bool enable) {
    for (const Ref<Spawner>& spawner : Scene::FindComponents<Spawner>()) spawner->SetEnabled(enable);
    spawnersActive = enable;
}

void BossAI::OnDeath() {
    // The flag is set before anything else happens, so a call that comes back here during the
    // rewards returns at once.
    if (std::exchange(defeated_, true)) return;
    if (CameraController::Instance) CameraController::Instance->overrideTarget = {};
    // Hiding objects, stopping spawners, killing monsters and changing doors happen only on the
    // peer that decides for the boss.
    NetConfirm() ? OpenArena() : ShowLocalRewards();
    OnDefeated();
    if (MusicController::Instance) MusicController::Instance->ChangeState(MusicController::MUSIC_STATE::DUNGEON);
}

// What the host opens in a session reaches the others by itself, except for what stays local on every peer.
void BossAI::ShowLocalRewards() const {
    for (const Ref<SceneObject>& object : ActiveOnDeath) {
        // A NetEntity anywhere in the object, even on an inactive child, leaves it to the session.
        if (object && object->GetComponentsInChildren<NetEntity>(Inactive::Include).empty())
            feedback::Show(object, true);
    }
}

void BossAI::OpenArena() {
    for (const Ref<SceneObject>& object : ActiveOnDeath) feedback::Show(object, true);
    for (const Ref<SceneObject>& object : DeactiveOnDeath) feedback::Show(object, false);
    ShowPanel(false);
    // The spawners go off before the monsters are killed, so that they are not still running while
    // the floor is cleared.
    ActivateSpawners(false);
    if (KillEveryoneOnDeath) KillMonsters();
    for (const Ref<UO_Door>& door : OpenAllOnDeath) {
        if (door) door->ChangeNeedKeyState(false);
    }
}

}  // namespace gloam
