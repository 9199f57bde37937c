/*
 * Sets a creature up, answers what kind it is and which peer decides for it, and handles its
 * removal. The first frame caches the blood particles and runs Init, which finds the controller
 * and network partner, fills the gauges, and prepares colour, markers and animator. The initialed
 * flag lets that setup run once, and its steps depend on their order, since later ones use what
 * earlier ones found. On removal, a client in a running dungeon plays the death effects itself.
 */
#include "game/actors/creature.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/actors/stored_skill_level.h"
#include "game/combat/debuff.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/player/player_input_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"
#include "platform/scene/app.h"
#include "platform/scene/scene_ending.h"

namespace gloam {

REFLECT(Creature, Component) {
    FIELDS(creatureID, creatureLocalizedName, lvl, normalLvl, faction, lockAsTarget, mobPrice, icon,
           customPreviewSprite);
    FIELDS(hpMax, HP, stMax, ST, hp_reg, st_reg, PoisonMax, PertificationMax, poisonDamageMod, resistPercent_fireDamage,
           FullHP, canRegen, Immortal, isSummoned, checkPet);
    FIELDS(attackDistance, attackRange, attackCD, attackDamage, attackDamageContainers, attackSTPrice, immortalCD,
           blockMod, stunningMod, stuning, ressurectedSekeltonOnDie);
    FIELDS(StepsSound, AltStepsSounds_water, AltStepsSounds_bones, HitSound, GetDamageSound, MagicCastSounds,
           FireCoroutineSound, BowSound, DeathSound, ExplosionSound, ShieldHit, WizShieldSound, WizHealSound,
           WizCntrlSound, LevelUpSFX);
    FIELDS(bloodType, bloodParticle, bloodParticleDirected, dieAltParticles, deadParticles, stuningParticles,
           ShieldEffectPrefab, StepsParticles, NormalMaterial, DamagedMaterial, _light, _lightAlternative, headSprite,
           underWater_spritesHide, customBodySprites, _defColor);
    METHODS(AddEffect, AddFireEffect);
}

namespace {

constexpr Vec3 kStunMarkerOffset{0, 0.15f, 0};
constexpr float kLastBloodSeconds = 2;

// Rounds each channel to the nearest of 256 levels after clamping it: 0.25 gives 63.75, stored as
// 64, and 1.4 is stored as 255.
Color Quantized(Color color) {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Color::FromBytes(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace

// The flat bonus is added after the fraction and is not scaled by it: a base of 10 with damageMod
// 0.2 and a flat 3 gives 15.
float Creature::Damage() const {
    return damageMod_Value + attackDamage * (1 + damageMod);
}

void Creature::OnEnable() {
    StopAllRoutines();
}

void Creature::OnFirstFrame() {
    CacheBloodParticles();
    Init();
}

void Creature::Init() {
    // A second run would refill a wounded creature's health and stamina when FullHP is set.
    if (initialed) return;
    ctrl = GetComponent<Controller>();
    // Has to precede HP_max() and the hero branch, because NetConfirm looks for the entity through
    // this partner. A partner on a parent object is found only here; the lookup in
    // NetEntityCreature searches the creature's own object.
    netPartner_ = GetComponentInParent<CreatureNetworkController>();
    MatchBloodToClass();
    if (FullHP) {
        HP = HP_max();
        ST = ST_max();
    }
    if (ctrl) feedback::Show(ctrl->wizShield, false);
    if (AsHero()) {
        // The owner's peer applies its hits too, so online its own block and shield levels count as they do alone.
        if (NetConfirm()) LoadPrefs();
        _light = GetComponentInChildren<Light>();
    }
    // Comes before the default colour is taken, as the first custom body sprite is the preferred
    // source for it.
    GetCustomBodySprites();
    const auto firstSprite =
        customBodySprites.empty() ? GetComponentInChildren<SpriteRenderer>() : customBodySprites[0];
    if (_defColor.a == 0 && firstSprite) _defColor = Quantized(firstSprite->color);
    InitMarkers();
    InitAnimator();
    coll = GetComponent<CircleCollider>();
    initialed = true;
}

// Elementals and mutants lose their authored blood type here; everything else keeps its own.
void Creature::MatchBloodToClass() {
    if (IsMobOfClass(MobClassess::elemental)) bloodType = BloodType::plasma;
    if (IsMobOfClass(MobClassess::mutant)) bloodType = BloodType::poison;
}

Ref<SceneObject> Creature::Figure() const {
    return Owner()->ChildCount() > 0 ? Owner()->Child(0) : Owner();
}

// A copy of a live creature already has its markers.
void Creature::InitMarkers() {
    // A template lies outside the creature and an instance inside it, which is how the two are
    // told apart. No instance is made for a boss.
    if (stuningParticles && !stuningParticles->IsInside(Owner()) && !IsMobOfRank(MobPriority::boss)) {
        stuningParticles = Instantiate(stuningParticles, Figure());
        stuningParticles->SetLocalPosition(kStunMarkerOffset);
        stuningParticles->SetActive(false);
    }
    if (ShieldEffectPrefab && !Owner()->FindDescendant("ShieldEffect")) {
        // The name must match the one searched for above, or a copied creature would get a second
        // shield effect.
        Instantiate(ShieldEffectPrefab, Figure())->SetName("ShieldEffect");
    }
}

void Creature::InitAnimator() {
    const Ref<Animator> animator = ctrl && ctrl->anim ? ctrl->anim : GetComponent<Animator>();
    if (!animator) return;
    animator->Rebind();
    // Parameters are set after the rebind, so that a reset cannot undo them.
    if (ctrl) animator->SetFloat("speed", ctrl->animSpeed);
    animator->SetFloat("speedAttack", 1);
    if (AsHero()) animator->SetFloat("speedSkills", 1);
}

// Reads the levels saved on this machine. Init calls it only where NetConfirm holds, so another
// player's hero does not take on the local player's skills.
void Creature::LoadPrefs() {
    warSpec1 = FileBasedPrefs::GetInt("skill_block");
    warSpec2 = FileBasedPrefs::GetInt("skill_blockIron");
    warSpec3 = StoredSkillLevel("blockWalkable");
    wizSpec3 = FileBasedPrefs::GetInt("skill_wizShield");
}

void Creature::OnDestroy() {
    const Ref<DungeonNetworkManager> dungeon = DungeonNetworkManager::Instance;
    // Quitting and scene changes destroy creatures too. Those removals are no deaths and must not
    // spawn effects or count towards the floor.
    const bool onRunningFloor =
        !App::IsQuitting() && !IsSceneEnding() && GameManager::Instance && dungeon && dungeon->DungIsActive();
    if (onRunningFloor && Network::IsConnected() && !Network::IsHost()) ShowLossOnClient();
    // The delay lets blood already in the air outlast the body.
    Destroy(cachedBloodParticle, kLastBloodSeconds);
    Destroy(cachedBloodParticleDirected, kLastBloodSeconds);
}

// A client learns of a death only by the host removing the creature.
void Creature::ShowLossOnClient() {
    ShowBloodParticle({});
    if (const Ref<Mob> mob = AsMob()) {
        // Undead skip the burst but still leave remains and take part in the floor check. A
        // creature that is no mob shows just blood and its death sound.
        if (mob->mobClass != MobClassess::undead) {
            feedback::SpawnFor(kDeathBurstSeconds, Registry().particles_blood_onDie, Position());
        }
        LeaveRemains();
        // The manager needs no test here, because OnDestroy has already made sure that it exists.
        GameManager::Instance->CheckMobsOnFloor(Owner(), !mob->uncheckInGM, false);
    }
    feedback::PlayAt(DeathSound, Position2D());
}

Ref<Character> Creature::HeroSelf() const {
    // The cast is unchecked, so call this only when isHero_ is set, as AsHero does.
    return static_cast<const Character*>(this);
}

// Upkeep asks this many times a step, and most creatures are plain monsters, which a comparison of types settles.
Ref<Mob> Creature::AsMob() const {
    // Only an exact Mob matches here; classes derived from it take the slower cast below, which
    // yields an empty result for other kinds.
    if (typeid(*this) == typeid(Mob)) return static_cast<const Mob*>(this);
    return dynamic_cast<const Mob*>(this);
}

bool Creature::IsMobOfClass(MobClassess mobClass) const {
    const Ref<Mob> mob = AsMob();
    return mob && mob->mobClass == mobClass;
}

// False for anything that is no mob, so callers can ask it of heroes as well.
bool Creature::IsMobOfRank(MobPriority rank) const {
    const Ref<Mob> mob = AsMob();
    return mob && mob->mobPriority == rank;
}

Ref<CreatureNetworkController> Creature::NetEntityCreature() const {
    // An empty result is not remembered: the search is repeated on the next call, so a partner
    // added later is still found.
    if (!netPartner_) netPartner_ = GetComponent<CreatureNetworkController>();
    return netPartner_;
}

Ref<NetEntity> Creature::Entity() const {
    const auto partner = NetEntityCreature();
    // Once there is a partner its answer is final, even an empty one. The creature's own NetEntity
    // counts only without a partner.
    return partner ? partner->Entity() : GetComponent<NetEntity>();
}

bool Creature::OwnsEntity() const {
    const Ref<NetEntity> entity = Entity();
    // Without an entity the answer is false, so while connected NetConfirm is false as well.
    return entity && entity->IsOwner();
}

Ref<PlayerInputManager> Creature::PIM() {
    if (PlayerInputManager::Instance) return PlayerInputManager::Instance;
    // The result can be empty when neither instance exists, so test it before use, as
    // InverseKeyHeld does.
    return GameManager::Instance ? GameManager::Instance->PIM : nullptr;
}

}  // namespace gloam
