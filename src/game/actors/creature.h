// What every living actor is: level, side, health and stamina, the gauges, the effects it holds and the modifiers they
// write, its sounds and body. The Controller beside it moves it and attacks. A creature has no upkeep of its own:
// whoever manages it calls FixedUpdateTick every physics step.
#pragma once

#include "game/actors/hit.h"
#include "game/actors/mob_types.h"
#include "game/combat/effect_types.h"
#include "game/core/c.h"
#include "game/items/item_types.h"
#include "game/ui/blood_type.h"
#include "game/world_objects/floor_surface_types.h"
#include "platform/common/color.h"
#include "platform/localization/localization.h"
#include "platform/replication/network.h"
#include "platform/scene/scene.h"

#include <optional>

namespace gloam {

class AudioClip;
class Buff;
class Character;
class CircleCollider;
class CreatureNetworkController;
class Debuff;
class ItemEffectArmor;
class Light;
class Material;
class Mob;
class NetEntity;
class PlayerInputManager;
class Sprite;
class SpriteRenderer;

// Sums and switches written by effects, equipment, artifacts and perks. None is authored, and nothing recomputes them:
// whatever adds to one takes the same amount off again.
struct CreatureModifiers {
    float hpReg_mod = 0;
    float stReg_mod = 0;
    float hpMod = 0;
    float mpMod = 0;
    float damageMod = 0;        // a fraction
    float damageMod_Value = 0;  // flat
    float xpMod = 0;
    float debuffDamage = 0;  // per tick of the running damage over time
    bool debuffDamage_isPoison = false;
    float debuffGetDamageMod = 0;
    float necrBloodHpRes = 0;
    float armorMod = 0;
    float damageResist = 0;  // percent
    float reduceDefenceOnHitPersent = 0;
    float defenceMod = 0;
    float rangeMod = 0;
    float mirrorDamageMod = 0;
    float mirrorDamageArrows = 0;
    float getGoldModEffect = 0;
    float buff_itemsPriceMod = 0;
    float buff_poisonResist = 0;
    float buff_stoneResist = 0;
    bool maxDefence = false;
    bool rageDamageMod = false;
    bool combatMadness = false;
    bool battleHPonKill = false;
    bool necroLife = false;
    bool necroRessurection = false;
    bool monsterRessurection = false;
    bool explOnDie = false;
    bool zombieStench = false;
    bool GetGoldNow = false;
    bool ghostIgnore = false;
    int rageKilledCount = 0;
    int combatMadKilledCount = 0;
    int terrorValue = 0;
    int terrorHitsCount = 0;
    int damageModPersent = 0;
    int getDamageModPersent = 0;
    int chanceInvertDamage = 0;
    int reduceTrapsDmg = 0;
    int coinsPrice = 0;
    int bonfireRegEffects = 0;
};

class Creature : public Component, public CreatureModifiers {
public:
    static constexpr float kDamagePerRageStack = 0.01f;
    static constexpr float kDamagePerMadnessStack = 0.03f;

    // Identity
    std::string creatureID;
    LocalizedString creatureLocalizedName;
    int lvl = 0;
    int normalLvl = 0;  // the kind's own level
    c::Factions faction = c::Factions::Human;
    bool lockAsTarget = true;  // may be picked as a target
    int mobPrice = 0;
    Shared<Sprite> icon;
    Shared<Sprite> customPreviewSprite;

    // Health, stamina (a hero's mana) and gauges. The lower-case maxima are the bases, without bonuses.
    float hpMax = 0;
    float HP = 0;
    float stMax = 0;
    float ST = 0;
    float hp_reg = 0;
    float st_reg = 3;
    float pois = 0;
    float pert = 0;
    float PoisonMax = 10;
    float PertificationMax = 8;
    float poisonDamageMod = 1;
    float resistPercent_fireDamage = 0;
    bool FullHP = true;  // Init fills health and stamina
    bool canRegen = true;
    bool Immortal = false;
    float hpDamagePerSecond = 0;       // fraction of the maximum that drains away
    float hpDamagePerSecond_temp = 0;  // seconds that the shadow raised from this creature will last

    // Combat
    float attackDistance = 0.3f;
    float attackRange = 0.6f;
    float attackCD = 0.2f;
    float attackDamage = 3;
    float attackDamageContainers = 1;
    float attackSTPrice = 5;
    float immortalCD = 0.2f;
    float blockMod = 0.3f;  // the fraction that passes a block
    float stunningMod = 1;
    Shared<Debuff> stuning;
    Ref<SceneObject> ressurectedSekeltonOnDie;
    int warSpec1 = 0;
    int warSpec2 = 0;
    int warSpec3 = 0;
    int wizSpec3 = 0;

    // Sounds; one clip of a set is picked at random.
    std::vector<Shared<AudioClip>> StepsSound;
    std::vector<Shared<AudioClip>> AltStepsSounds_water;
    std::vector<Shared<AudioClip>> AltStepsSounds_bones;
    std::vector<Shared<AudioClip>> HitSound;
    std::vector<Shared<AudioClip>> GetDamageSound;
    std::vector<Shared<AudioClip>> MagicCastSounds;
    std::vector<Shared<AudioClip>> FireCoroutineSound;
    Shared<AudioClip> BowSound;
    Shared<AudioClip> DeathSound;
    Shared<AudioClip> ExplosionSound;
    Shared<AudioClip> ShieldHit;
    Shared<AudioClip> WizShieldSound;
    Shared<AudioClip> WizHealSound;
    Shared<AudioClip> WizCntrlSound;
    Shared<AudioClip> LevelUpSFX;

    // Looks
    BloodType bloodType = BloodType::normal;
    Ref<SceneObject> bloodParticle;
    Ref<SceneObject> bloodParticleDirected;
    Ref<SceneObject> cachedBloodParticle;
    Ref<SceneObject> cachedBloodParticleDirected;
    Ref<SceneObject> dieAltParticles;
    Ref<SceneObject> deadParticles;
    Ref<SceneObject> stuningParticles;  // a template until Init replaces it by an instance
    Ref<SceneObject> ShieldEffectPrefab;
    Ref<SceneObject> tempParticleChild;  // the looping effect on the body
    std::vector<Ref<SceneObject>> StepsParticles;
    int _stepParticlesCounter = 0;
    Shared<Material> NormalMaterial;
    Shared<Material> DamagedMaterial;
    Ref<Light> _light;
    Ref<Light> _lightAlternative;
    bool torch = false;
    Ref<SpriteRenderer> headSprite;
    std::vector<Ref<SpriteRenderer>> underWater_spritesHide;
    std::vector<Ref<SpriteRenderer>> customBodySprites;
    Color _defColor{0, 0, 0, 0};  // what tints return to; taken from the body while its alpha is 0

    // State
    Ref<Controller> ctrl;
    Ref<CircleCollider> coll;
    std::vector<Shared<IEffect>> buffsList;  // private copies, in order of arrival
    FloorSurfaceTypes currentFloorType = FloorSurfaceTypes::Ground;
    bool initialed = false;
    bool alive = true;
    bool isSummoned = false;
    bool checkPet = true;
    bool _defenceAfterDamage = false;
    float nextAliveMiracle = 0;
    float nextTargetChange = 0;
    float stMod = 1;                         // stamina regeneration factor of the stance
    Shared<Debuff> tempDebuff_PoisonWeapon;  // both keep the time and value of their first use
    Shared<Debuff> tempDebuff_Paralysis;

    // Life cycle (creature.cpp)
    virtual float Damage() const;
    virtual void Init();
    virtual void Death() {}
    void LoadPrefs();
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    // Empty when the creature is of another kind. Upkeep asks many times a step, and most creatures are monsters.
    Ref<Character> AsHero() const { return isHero_ ? HeroSelf() : Ref<Character>(); }
    Ref<Mob> AsMob() const;
    bool IsMobOfClass(MobClassess mobClass) const;
    bool IsMobOfRank(MobPriority rank) const;

    Ref<CreatureNetworkController> NetEntityCreature() const;
    void SetNetEntityCreature(Ref<CreatureNetworkController> partner) { netPartner_ = partner; }
    Ref<NetEntity> Entity() const;
    bool OwnsEntity() const;
    // This peer decides for the creature: offline, or as the owner of its attached entity. Upkeep and the brains ask
    // several times a step for every creature, and most of them offline.
    bool NetConfirm() const { return !Network::IsConnected() || OwnsEntity(); }
    static Ref<PlayerInputManager> PIM();

    // Derived stats (creature_stats.cpp). Other peers receive the owner's finished maxima as their base values, so only
    // the owner adds the bonuses. Whoever is no hero has none of a hero's terms: a crowd of monsters asks for these
    // every step, in line.
    float hpMax_GetReal() const { return hpMax; }
    float HP_max() const { return isHero_ ? HeroHP_max() : std::max(1.f, hpMax + (NetConfirm() ? hpMod : 0)); }
    void SetHP_max(float value) { hpMax = value; }
    float HP_cur() const { return HP; }
    void SetHP_cur(float value);
    void SetHP_afterLoad(float value) { HP = value; }
    float HP_persent() const;
    float ST_max() const { return isHero_ ? HeroST_max() : std::max(0.f, stMax + (NetConfirm() ? mpMod : 0)); }
    void SetST_max(float value) { stMax = value; }
    float ST_cur() const { return ST; }
    void SetST_cur(float value);
    void SetBaseStats(float baseHealth, float baseStamina);
    float HP_reg() const { return isHero_ ? HeroHP_reg() : hp_reg; }
    void SetHP_reg(float value);
    float ST_reg() const { return isHero_ ? HeroST_reg() : st_reg; }
    void SetST_reg(float value);
    float PoisonCur() const { return pois; }
    void SetPoisonCur(float value);
    float PoisonMaxFull() const;
    float PertificationCur() const { return pert; }
    void SetPertificationCur(float value);
    float PertificationMaxFull() const;
    bool HasDebuffDamage() const { return debuffDamage > 0; }
    float GetAttackPrice(float modifier) const;
    float GetManaPrice(float value) const;
    Vec2 Direction() const;
    bool IsStanding() const;

    // Upkeep (creature_upkeep.cpp)
    void FixedUpdateTick();
    void UpdateBuffs();
    void AddPoison(Shared<Debuff> poison);
    void AddPetrification(Shared<Debuff> effect);
    void AddFireEffect(float damage, float count);
    Routine ImmortalCoroutine();
    bool IsKnockedOut() const;
    void StopPetsImmortal();

    // Body (creature_body.cpp)
    // The first child, which holds the body's parts and markers.
    Ref<SceneObject> Figure() const;
    Ref<SpriteRenderer> heroSprite() const;
    void GetCustomBodySprites();
    void PaintBody(Color color);
    void TintBody(Color color);
    void RestoreBodyTint();
    void AttachLoopParticle(Ref<SceneObject> source);
    void HideLoopParticle();
    void CreateBlood(bool forced, Vec3 sourcePosition = {});
    void TempChangeFootsteps(std::vector<Ref<SceneObject>> newFootsteps, float time);
    void TempChangeFootstepsStop();

    // Taking hits (creature_damage.cpp, hit_formula.cpp)
    void SetDamage(const Hit& hit);
    void SetDamageRPC(const Hit& hit, bool sendPopup = false);
    void DamageReactionVisual(const Hit& hit, bool heavy);
    void DamageReaction(float dmg, bool crit, bool sendPopup);
    void DodgePopup();
    // Behind a raised shield; of the bosses only some can be.
    bool IsGuarding() const;
    void ArmorEffect_CheckEffects(const std::vector<Shared<ItemEffectArmor>>& effects, Ref<Controller> source,
                                  float& damage);
    void WeaponEffect_PoisonDamage(float damage);
    void WeaponEffect_FireDamage(float damage, float count);
    static bool WeaponEffects_Contains(const WeaponEffectList& effects, WeaponEffects kind);
    // The plain heal. Character::AddHP hides it with one that also shows and sounds.
    void AddHP(float value);

    // Kills and death (creature_death.cpp)
    void OnDie(const HitSource& source = {}, bool str = false, const WeaponEffectList& effects = {});
    void OnDeath_Root();
    void SetAsKilledByPlayer(Ref<Character> character);
    void CheckBerserkerSpecials(float victimHealth);

    // Effects (creature_effects.cpp; what each kind does is in effect_rules.h)
    void AddEffect(Shared<IEffect> effect, bool pop = true, bool fromNet = false);
    void UseEffect(Shared<IEffect> effect, bool pop, float popSizeModifier);
    // Takes back the held entry that `effect` is, or was copied from.
    void RemoveEffect(Shared<IEffect> effect);
    // These two reset what the kind changes, whoever changed it, and drop its newest entry.
    void RemoveEffect(BuffTypes buffType);
    void RemoveEffect(DebuffTypes debuffType);
    void NormalizeEffects(Shared<IEffect> effect);
    void UseAnitdote();
    bool BuffsContains(Shared<IEffect> effect, bool checkPassive) const;
    bool BuffsContainsType(BuffTypes type) const;
    bool BuffsContainsType(DebuffTypes type) const;
    bool ContainsEffects(Shared<IEffect> effect, std::vector<Shared<IEffect>>& found) const;
    bool ContainsEffectAndValue(Shared<Buff> effect) const;
    Shared<IEffect> BuffsGet(Shared<IEffect> effect) const;
    Shared<Buff> BuffsGet(BuffTypes type) const;
    Shared<Debuff> BuffsGet(DebuffTypes type) const;
    Shared<Buff> InventoryGetBuffs(BuffTypes type) const;
    void RefreshEffectIcons();
    // Ends a knock-out early, with the given health.
    void Revive(float health);

protected:
    static constexpr float kDeathBurstSeconds = 3;

    // Set by Character's constructor: the stats ask whether the creature is a hero many times in every step.
    bool isHero_ = false;
    // The heroes' side of the derived stats.
    float HeroHP_max() const;
    float HeroST_max() const;
    float HeroHP_reg() const;
    float HeroST_reg() const;
    Ref<Character> HeroSelf() const;

    void MatchBloodToClass();
    void LeaveRemains();

private:
    void InitMarkers();
    void InitAnimator();
    void ShowLossOnClient();

    void Regenerate(float regeneration);
    void TickDamageOverTime();
    void TickStamina(float regeneration);
    void DropStancesWithoutStamina();
    Routine WE_FireCoroutine(float damage, float count);
    Routine ImmortalPetCoroutine();
    void LeaveEnemySights();
    void StandUp();

    bool ShowsEffects() const;
    void CacheBloodParticles();
    void ShowBloodParticle(Vec3 sourcePosition);
    Routine ChangeFootsteps(std::vector<Ref<SceneObject>> newFootsteps, float time);

    void SurviveHit(const Hit& hit);
    Routine DefenceAfterDamageCoroutine();
    void DieOfHit(const Hit& hit, float damage);
    float LoseHealth(float damage);

    void AnnounceEffect(const Shared<IEffect>& effect);
    Shared<IEffect> HeldEntryFor(const Shared<IEffect>& effect) const;

    mutable Ref<CreatureNetworkController> netPartner_;
    mutable std::optional<Ref<SpriteRenderer>> heroSprite_;
    float bloodTimer_ = 0;
    float nextPoison_ = 0;
    RoutineHandle knockOut_;
    RoutineHandle burn_;
    RoutineHandle footstepSwap_;
};

}  // namespace gloam
