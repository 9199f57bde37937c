// The hero: a Creature with attributes, a bag, worn gear, artifacts, quick slots, experience and perks. One who dies
// while another hero lives becomes a ghost.
#pragma once

#include "game/actors/character_classes.h"
#include "game/actors/creature.h"
#include "game/base/character_passive_skills.h"

namespace gloam {

class AIController;
class CharacterNetworkController;
class ItemEffectArtifact;
class ItemEffectCurse;
class ItemsDataBase;
class LineRenderer;
class Perk;
class PlayerController;
class SO_Item;
class SO_ItemBody;
class SO_ItemEquip;
class SO_ItemHead;
class SO_ItemRing;
class SO_ItemShield;
class SO_ItemTrash;
class SO_ItemUsable;
class SO_ItemWeapon;

// What artifacts (art_), rings (ring_, ringEff_), enchantments (eff_) and curses add up to. Percentages unless said.
struct HeroModifiers {
    int Att_Endurance_Mod = 0;
    int Att_Strength_Mod = 0;
    int Att_Agility_Mod = 0;
    int Att_Intelegence_Mod = 0;
    int ViewMod = 0;                 // steps
    float ViewModReducePercent = 0;  // 0..1: how far a helmet's narrow view is opened again
    float attackDistanceMod = 0;     // a fraction
    float critChanceMod = 0;
    float mpRegIfFullHP = 0;
    float moveSpeedMod = 0;
    float debuffTimerReduce = 0;
    float lessMpOnLowHp = 0;  // a divisor
    float healthEffectsMod = 0;
    int armor_defGhost = 0;

    int art_spheresMod_hp = 0;
    int art_spheresMod_mp = 0;
    int art_armorSpeedAnti = 0;
    int art_moveSpeed = 0;
    float art_itemDropChanceMod = 0;
    float art_hpRegMod = 0;
    float art_mpRegMod = 0;
    bool art_Minimap = false;
    bool art_compass = false;

    int eff_bloodsucker = 0;  // hundredths of health per stain
    int eff_ignoreShield = 0;
    int eff_devouring = 0;
    int eff_murderer = 0;
    int eff_paralysis = 0;  // seconds
    int eff_bum = 0;
    int eff_speedOutOfBattle = 0;
    int eff_speedInBattle = 0;
    int eff_arrow_protection = 0;
    int eff_arrow_mirror = 0;
    int eff_weaponTypeDmg_dagger = 0;
    int eff_weaponTypeDmg_sword = 0;
    int eff_weaponTypeDmg_axe = 0;
    int eff_weaponTypeDmg_bow = 0;
    int eff_weaponTypeDmg_staff = 0;
    int eff_weaponTypeDmg_wand = 0;

    int ringEff_coinsMagnetCount = 0;
    int ringEff_qualityChance = 0;
    int ringEff_hpShieldsCount = 0;
    bool ringEff_ignoreMechanisms = false;
    bool ringEff_disableMinMaxWeapDamage = false;
    float ring_chanceToIgnoreDamage = 0;
    float ring_chanceToRessurectShadow = 0;
    float ring_chanceToRessurectShadowLive = 0;  // seconds
    float ring_additionalHP = 0;                 // the ring shield; counts up from below zero after it breaks
    float ring_additionalHP_max = 0;
    float ring_shieldRestoreTime = 0;
    float ring_xpPercentMod = 0;
    float ring_restoreHpPercentMod = 0;
    float ring_restoreMpPercentMod = 0;
    float ring_pushAttackPercentMod = 0;
    float ring_maxWeaponDmgChance = 0;
    float ring_maxHpPercentMod = 0;
    float ring_maxMpPercentMod = 0;
    float ring_maxDamagePercentMod = 0;
    float ring_resistPoisAndPert = 0;
    float ring_mirrorFireDamage = 0;
    float ring_statBonus_STR = 0;
    float ring_statBonus_INT = 0;
    float ring_statBonus_END = 0;
    float ring_defMod = 0;
    float ring_defModForArmor = 0;
    float ring_slowModForArmor = 0;
    float ring_dmgModForSkillPoint = 0;
    float ring_defModForSkillPoint = 0;
    float ring_minAndMaxWeapDmgMod = 0;
    float ring_Aura_enemiesSlow = 0;
    float ring_Aura_dmgPercentForUndead = 0;
    float ring_Aura_dmgPercentForHumanoid = 0;
};

// How the killing hit's source looked as it struck. Online a slain monster leaves the world at once, while the hero
// it felled may go on as a ghost until the party's last hero falls, so the result screen cannot ask the monster.
struct DeathCause {
    bool known = false;  // a source was recorded
    std::string name;    // localized
    std::string term;
    std::string upper;
    int level = -1;
    bool creature = false;  // the source was a controller
    bool monster = false;   // whose creature is a monster
    bool boss = false;
    int rank = -1;  // the monster's priority
    bool trap = false;
    Shared<Sprite> portrait;  // the creature's, or the trap's icon
    Ref<Creature> kind;       // the killing monster's template, pictured whole when it has no icon of its own
    Color tint;
    Shared<IEffect> effect;

    explicit operator bool() const { return known; }
};

class Character : public Creature, public HeroModifiers {
public:
    enum class customRollTypes { _default, cloak_shadow, cloak_fire };
    enum class AnimationLayers { Default, TH_Spear, TH_Hammer, _endValue };
    static constexpr float xp_max_normal = 150;

    Character() { isHero_ = true; }

    CharacterClasses charClass = CharacterClasses::WARRIOR;
    WeaponTypes weaponType = WeaponTypes::melee;
    std::string helpID;
    int realLvl = 0;  // `lvl` counts the unspent points
    float criticalChance = 1;
    int _attEndurance = 0;
    int _attStrength = 0;
    int _attAgility = 0;
    int _attIntelegence = 0;
    float defAttackDamage = 0;
    float defaultMP = 0;
    bool colorsInited = false;
    HitSource DamageSource;  // what dealt the killing hit

    // Looks
    Ref<SceneObject> uo_ressurectChar;  // the revive point for the other local player
    Ref<SceneObject> charLvlUpParticles;
    Shared<Material> defaultPlayerMaterial;
    Shared<Material> ghostPlayerMaterial;
    Color defaultPlayerColor{1, 1, 1, 1};
    Color ghostPlayerColor{1, 1, 1, 1};
    Ref<SpriteRenderer> HeadSprite, BodySprite, UpperArm_R, UpperArm_L, ForeArm_R, ForeArm_L, Hand_R, Hand_L;
    Ref<SpriteRenderer> RightHandSprite, LeftHandSprite, Leg_R, Leg_L;
    Ref<SpriteRenderer> _bodyParts_ArcherQuiver, _bodyParts_ArcherArrowInHand;
    Ref<LineRenderer> LegLine_R, LegLine_L;
    Shared<Sprite> _archerArrowSpriteDefault;
    Shared<Sprite> HeadDefault, BodyDefault, UpperArmR_Default, UpperArmL_Default, RightHandDefault, LeftHandDefault;
    customRollTypes rollType = customRollTypes::_default;
    Ref<SceneObject> rollCustomParticle;

    // Gear and bag
    Shared<SO_ItemHead> Head;
    Shared<SO_ItemBody> Body;
    Shared<SO_ItemWeapon> Weapon;
    Shared<SO_ItemShield> Shield;        // the off hand
    Shared<SO_ItemWeapon> ShieldWeapon;  // a berserker's second weapon
    Shared<SO_ItemShield> ShieldTemp;    // stands for that weapon in `Shield`
    Shared<SO_ItemRing> Ring1, Ring2;
    Shared<SO_ItemTrash> Art1, Art2, Art3;
    std::vector<Shared<SO_Item>> inventory;
    std::vector<Shared<SO_ItemEquip>> equiped;
    std::vector<Shared<SO_ItemUsable>> usables;  // the quick slots; a filled one is the very bag entry
    InventorySize invSize = InventorySize::small;
    int inv_mod = 0;
    int usablesSize = 0;
    int curUsableIndex = -1;
    bool bonusChestActive = false;
    Ref<ItemsDataBase> ItemsDB;

    // What rings and artifacts bring with them
    std::vector<Shared<IEffect>> effectsForAllPets;
    Ref<SceneObject> ringAuraOnMe_antiUndead, ringAuraOnMe_antiHumanoid;
    Ref<SceneObject> ringEff_smokeSpheres1, ringEff_smokeSpheres2;
    Ref<SceneObject> ringEff_shieldAddHP_Go;
    Ref<SceneObject> OnDestroyShieldParticles;
    Ref<SceneObject> ringEff_fireAuraMirrorGo;
    Shared<AudioClip> ringEff_fireAuraMirrorSound;
    float nextFireAura = 0;

    // Progress
    float xp_cur = 0;
    float xp_max = xp_max_normal;
    float xp_mod = 0;  // gained, and still flowing into the bar
    int killedMobs_normal = 0;
    int killedMobs_upper = 0;
    int killedMobs_elite = 0;
    int killedMobs_champions = 0;
    int killedMobs_bosses = 0;
    std::vector<Shared<PassiveSkill>> availablePassiveSkills;
    std::vector<Shared<OneTimeBonus>> availableOneTimeBonuses;

    // Life cycle (character.cpp)
    void OnCreate() override;
    void OnFirstFrame() override;
    void Death() override;
    void SetGhostState();
    // A fallen hero whose party goes on without him.
    void BecomeGhost();
    bool IsGhost() const;
    void WaitHost(Ref<SceneObject> host);
    void InitializeStats(int endurance, int strength, int agility, int intelligence, int level, float health,
                         float mana, float damage, float defence);
    void AddHP(float value);
    void AddMP(float value, bool showPopup);
    void CheckControlled(Ref<AIController> monster);
    void ChangeFaction(c::Factions newFaction);
    Ref<CharacterNetworkController> NetEntityCharacter() const;
    void SetNetEntityCharacter(Ref<CharacterNetworkController> partner) { netCharacter_ = partner; }
    // The hero's controller, which is known before Init.
    Ref<PlayerController> Player() const;
    int PlayerID() const;

    // Attributes and derived stats (character_stats.cpp)
    int Att_Endurance() const;
    int Att_Strength() const;
    int Att_Agility() const;
    int Att_Intelegence() const;
    int Attribute(CharacterStats stat) const;
    void SetAtt_Endurance(int value) { _attEndurance = value; }
    void SetAtt_Strength(int value) { _attStrength = value; }
    void SetAtt_Agility(int value) { _attAgility = value; }
    void SetAtt_Intelegence(int value) { _attIntelegence = value; }
    bool IsCaster() const { return charClass == CharacterClasses::WIZARD || charClass == CharacterClasses::NECROM; }
    bool IsNimble() const { return charClass == CharacterClasses::ARCHER || charClass == CharacterClasses::HUNTER; }
    float Damage() const override;
    float CriticalChance() const;
    float AttackSpeed() const;
    float WeaponDamage() const;  // one roll
    float WeaponTypeDamageMod() const;
    float WeaponDamageNormalized() const;
    float BlockDefence() const;
    float ArmorDefence() const;
    float FOV_perkMod() const;
    float FOV_normal() const;
    float FOV_mod() const;
    // The bonus field for a kind of weapon; null for the kinds that have none.
    static int HeroModifiers::*WeaponTypeBonus(WeaponTypesAdditional kind);

    // The cause of death, for the result screen (character_death_cause.cpp)
    void RecordDeathCause(const HitSource& source);
    // From `DamageSource` while it lasts, and afterwards as it was recorded.
    DeathCause Cause() const;
    std::string DamageSourceString() const;
    std::string DamageSourceStringNormalized() const;
    std::string DamageSourceUpper() const;
    int DamageSourceLvl() const;

    // Auras and other upkeep (character_upkeep.cpp)
    void OnPhysicsStep() override;
    std::vector<Ref<Mob>> NearestMobs(float distance) const;

    // Experience (character_experience.cpp)
    void AddXP(int value, bool fromCloud = false, Ref<NetEntity> xpSource = {}, bool ignoreModifiers = false);
    void UpdateXPmax();
    static int GetXPmax(int level);
    static int XP_Bonus(int i);
    int GetKilledMobsSum() const;

    // Perks (character_perks.cpp)
    std::vector<Shared<Perk>> GetRandomPerks(int count) const;
    void AddPassiveSkill(Shared<Perk> newSkill);
    int GetPassiveParam(PerkKind type) const;
    bool HasPassiveParam(PerkKind type, int& value) const;
    CharacterPassiveSkills& PassiveSkills() { return passiveSkills_; }
    int ClearCounterProgress() const { return clearCounterProgress_; }
    void SetClearCounterProgress(int value) { clearCounterProgress_ = value; }
    int ClearCounterNextPerk() const { return perksCounter_ + 1; }
    bool HasEarnedPerk() const { return clearCounterProgress_ >= ClearCounterNextPerk(); }
    int PerksCounter() const { return perksCounter_; }
    void SetPerksCounter(int value) { perksCounter_ = value; }
    void RemovePerksProgress();

    // The bag (character_inventory.cpp)
    void AddItem(Shared<SO_Item> item, Shared<AudioClip> SFX_OnGet = {}, bool showPoput = false,
                 bool wasCreatedInFortress = false);
    // Puts a saved entry back as it was: unannounced, not worn, and whatever the room.
    void RestoreItem(Shared<SO_Item> item);
    static Shared<SO_Item> ItemCopy(Shared<SO_Item> item);
    bool IsInventoryHasPlace() const;
    bool InventoryContainsItem(Shared<SO_Item> item);
    void RemoveItem(Shared<SO_Item> item);
    // Leaves in the list what it found neither in the bag nor on the body.
    void RemoveFromInventory(std::vector<Shared<SO_Item>>& itemsList);
    bool RemoveFromEquip(Shared<SO_Item> itemEquip, Shared<SO_Item> itemTarget);
    void UseItemCharacter(Shared<SO_ItemUsable> item);
    void AddRecipe(Shared<SO_Item> item, const std::vector<Shared<AudioClip>>& SFX_OnGet);

    // Worn gear (character_equipment.cpp). Filling the slot field and `equiped` is the caller's business.
    void LoadItems(bool onlyEmptySlots);
    void EquipItem(Shared<SO_ItemEquip> item);
    void UnequipItem(Shared<SO_ItemEquip> item);
    void EquipCheckDefaults();
    void UpdateAnimationState();
    // Follows any painting of the body: a shield that is thrown, or displaced by a torch, must not show in the hand.
    void HideOffHandIfAway();
    Shared<Sprite> ArrowSpriteDefault() const { return _archerArrowSpriteDefault; }

    // Artifacts, rings and curses (character_artifacts.cpp)
    void EquipArtifact(const std::vector<Shared<ItemEffectArtifact>>& effectsList);
    void EquipArtifact(Shared<ItemEffectArtifact> effect);
    void EquipArtifact(Shared<SO_ItemTrash> item);
    void UnequipArtifact(const std::vector<Shared<ItemEffectArtifact>>& effectsList);
    void UnequipArtifact(Shared<ItemEffectArtifact> effect);
    void UnequipArtifact(Shared<SO_ItemTrash> item);
    void AddCurses(const std::vector<Shared<ItemEffectCurse>>& curses);
    void RemoveCurses(const std::vector<Shared<ItemEffectCurse>>& curses);

    // Quick slots (character_quick_slots.cpp)
    int CurrentQuickSlotIndex() const { return curUsableIndex; }
    void InitUsableSlots();
    int UsableGetNeighbour(int index, bool left, bool right) const;
    void UseQuickSlot(int index);
    void SaveCurUsableIndex();
    void UsableMoveSelection(bool right);
    void UsableFoundNeighbour(int index);
    void UsableFoundNeighbour();
    void RefreshQuickSlots();

private:
    void LoadBaseProgress();
    void ReportAchievements() const;
    void LeaveParty();
    void ShedAilments();
    Routine WaitForHost(Ref<SceneObject> host);

    void UpdatePoisonScreen();
    void PulseAuras();
    void PullCoins();
    void RechargeRingShield();

    void LoseXP(int value);
    int ModifiedXP(int value) const;
    Routine TransferXP();
    void GainLevel();

    mutable Ref<CharacterNetworkController> netCharacter_;
    CharacterPassiveSkills passiveSkills_;
    int perksCounter_ = 0;
    int clearCounterProgress_ = 0;  // floors cleared since the last card
    float nextAuraTick_ = 0;
    RoutineHandle xpTransfer_;
    RoutineHandle hostWait_;
    DeathCause recordedCause_;
};

}  // namespace gloam
