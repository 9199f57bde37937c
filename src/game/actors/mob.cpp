/*
 * Turns a monster's template values into those of one particular monster: level, variant, health,
 * damage, size, experience and loot, and builds its display name. Init drives this on the peer
 * that owns the monster; other peers only run the base setup, and the owner sends its stats in a
 * network game. ApplyLevel calls the scaling steps in a fixed order, and they overwrite the fields
 * they read, so running them twice would compound the growth.
 */
#include "game/actors/mob.h"

#include "game/actors/actor_rules.h"
#include "game/ai/ai_controller.h"
#include "game/coop/creature_network_controller.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/ui/settings_manager.h"
#include "game/world/tower_mod.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/text.h"
#include "platform/render/light.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(Mob, Creature) {
    FIELDS(mobClass, mobPriority, upper, upperWasUsed, isBigMonster, autoSetScale, autoSetLvl, useLevelBonuses,
           uncheckInGM, copyPerPeer, XP_price, Armor, fem, SeeTargetSound, customSprites, locations, mainLocation);
    FIELDS(Coins, maxLoot, minLoot, dropHeals, dropTrash, dropItems);
    METHODS(AddToGM_RPC, SetHeroCaptain);
}

namespace {

constexpr float kNativeLevelChance = 0.8f;
constexpr int kDepthThatAddsNativeLevel = 7;
constexpr int kFirstVariantLevel = 10;
constexpr float kVariantChance = 0.085f;
constexpr float kVeteranVariantChance = 0.135f;
constexpr int kVeteranLevelRatio = 20;
constexpr float kTowerVariantFactor = 4;
constexpr float kFollowerVariantChance = 0.1f;
constexpr float kPlayersPerHealthBar = 1.33f;
constexpr int kLevelsPerLootWeight = 35;
constexpr int kMaxLootWeight = 8;
constexpr float kSentryChance = 0.3f;

// Every hundred levels add the whole base again, and a little for each level in the band.
int ScaledExperience(int base, int level) {
    constexpr std::array kGrowthByBand{0.05f, 0.04f, 0.03f, 0.02f};
    constexpr int kBand = 100;
    // With a base of 100 at level 150, the first band gives (1 + 0.05 * 100) * 100 = 600 and the
    // second (1 + 0.04 * 50) * 100 = 300, so 900 in all. The first band counts even at level 0,
    // which yields the plain base.
    int experience = 0;
    for (int band = 0; band < Count(kGrowthByBand) && (band == 0 || level > band * kBand); ++band) {
        experience += TruncateToInt((1 + kGrowthByBand[band] * Clamp(level - band * kBand, 0, kBand)) * base);
    }
    // Above level 400 the whole level counts here, not just the excess: level 500 adds three more
    // bases.
    if (level > Count(kGrowthByBand) * kBand) experience += TruncateToInt((1 + 0.004f * level) * base);
    return experience;
}

}  // namespace

// May be called again; the level and the loot are rolled once.
void Mob::Init() {
    if (!GameManager::Instance) return;
    if (!initialed && !copyPerPeer && Network::IsConnected() && !Entity())
        Log::Error("{0} has no network entity", Owner()->Name());
    // Random rolls on each peer would give each a different monster, so only the owner goes on.
    if (!NetConfirm()) return Creature::Init();

    // The level must be known before ApplyLevel, which scales everything by it.
    if (!initialed && autoSetLvl) lvl = Generation::GetRandomMobLvl(faction != c::Factions::Human);
    if (!initialed && useLevelBonuses) ApplyLevel();
    Creature::Init();
    // Comes after ApplyLevel, which adjusts the price and the loot counts. The flag is set only
    // when there is a price, so a monster without one can still roll loot in a later call.
    if (mobPrice > 0 && !std::exchange(lootRolled_, true)) GenerateLoot();
    if (Network::IsConnected() && NetEntityCreature()) NetEntityCreature()->SendEvent_MobStats();
    EnableShadows(SettingsManager::IsOn(&SettingsManager::vid_shadows));
}

void Mob::ApplyLevel() {
    RaiseToNativeLevel();
    // ChooseVariant and the sentry step below need the controller, and without an AI one they do
    // nothing.
    if (!ctrl) ctrl = GetComponent<Controller>();
    ChooseVariant();
    ScaleStats();
    ScaleLootCounts();
    ScaleSize();
    XP_price = ScaledExperience(XP_price, lvl);

    // Drawn for every monster, even one without a brain. About three in ten lose WALKABLE, and
    // those with NO_BODY lose it regardless.
    const bool sentry = Chance(kSentryChance);
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (brain && (sentry || brain->Has(AIBehavior::NO_BODY))) brain->Remove(AIBehavior::WALKABLE);
}

void Mob::RaiseToNativeLevel() {
    if (faction == c::Factions::Human || !autoSetLvl) return;
    // One branch at most applies. A monster of level 3 with normalLvl 10 becomes 10 in four cases
    // out of five; otherwise it goes on to the depth check, and from realDeep 7 it becomes 13.
    if (lvl <= 0) {
        lvl = 1;
    } else if (lvl < normalLvl && Chance(kNativeLevelChance)) {
        lvl = normalLvl;
    } else if (FileBasedPrefs::GetInt("realDeep") >= kDepthThatAddsNativeLevel) {
        lvl += normalLvl;
    }
}

void Mob::ChooseVariant() {
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (upperWasUsed || !brain) return;
    // With normalLvl 3, the higher chance starts at level 61. The tower modifier raises it from
    // 0.135 to 0.54, but not for humans.
    float chance = lvl > kVeteranLevelRatio * normalLvl ? kVeteranVariantChance : kVariantChance;
    if (faction != c::Factions::Human && TowerMod::isActive(TowerMod::ModTypes::UpgradedMobs))
        chance *= kTowerVariantFactor;

    if (mobPriority == MobPriority::normal && lvl >= kFirstVariantLevel && Chance(chance) &&
        !brain->Has(AIBehavior::ESCAPE_APPROACHING)) {
        // A monster that follows another must pass a second draw, so groups seldom gain extra
        // variants.
        if (!brain->followTarget || Chance(kFollowerVariantChance)) GetUpper();
    } else if (upper != MobUppers::normal && upper != MobUppers::HERO_CAPTAIN) {
        // A variant already set on the monster is applied here without a draw; HERO_CAPTAIN is
        // left out.
        UseUppers();
    }
}

void Mob::ScaleStats() {
    // The rate applies to the whole level, so growth jumps at the limits: the factor is 1 + 0.06 *
    // 23 = 2.38 at level 23 and 1 + 0.12 * 24 = 3.88 at level 24.
    hpMax = HP_max() * (1 + (lvl < 24 ? 0.06f : lvl < 70 ? 0.12f : 0.18f) * lvl);
    hpMax = HP_max() + 0.5f * lvl;
    stMax = ST_max() * (1 + 0.05f * lvl);
    const int players = Network::IsConnected() ? NetworkConnectManager::PlayersCount() : 1;
    // Two players give about 1.5 times the health, three about 2.26 times.
    if (players >= 2) hpMax = HP_max() * players / kPlayersPerHealthBar;
    // Filled only after all changes to the maximum, or the monster would start wounded.
    SetHP_cur(HP_max());
    mobPrice = TruncateToInt((1 + 0.02f * lvl) * mobPrice);
    attackDamage *= 1 + (lvl < 30 ? 0.07f : 0.12f) * lvl;
}

void Mob::ScaleLootCounts() {
    if (mobPriority == MobPriority::upper) {
        if (Chance(0.05f)) ++minLoot;
        ++maxLoot;
    } else if (mobPriority == MobPriority::elite) {
        if (Chance(0.2f)) minLoot += Random::Range(0, 3);
        maxLoot += 2;
    } else if (mobPriority >= MobPriority::hero) {
        minLoot += Random::Range(1, 3);
        mobPrice = TruncateToInt((1 + 0.015f * lvl) * mobPrice);
    }
    // The second draw happens only when the first fails, so about 19.6 percent lose one from the
    // minimum.
    if (Chance(0.02f)) {
        ++minLoot;
    } else if (Chance(0.2f)) {
        --minLoot;
    }
    // Every 35 levels add one, so level 70 adds 2, and the total stays between 0 and 8.
    maxLoot = Clamp(maxLoot + lvl / kLevelsPerLootWeight, 0, kMaxLootWeight);
}

void Mob::ScaleSize() {
    if (mobPriority == MobPriority::boss || !autoSetScale) return;
    const float grown = Owner()->LocalScale().x * (1.2f + 0.008f * lvl);
    // At level 20 a scale of 1 grows to 1.36 and is held at 1.3. The random factor comes after the
    // clamp, so the final size may pass the limit slightly.
    const float size = lvl < 40 ? Clamp(grown, 0.8f, 1.3f) : lvl < 120 ? Clamp(grown, 1, 1.6f) : Clamp(grown, 1.2f, 2);
    Owner()->SetLocalScale(size * Random::Range(0.93f, 1.025f));
}

void Mob::InitializeSpawnedMob(float time) {
    // Set before Start, so that the setup that follows finds the level still to be rolled.
    autoSetLvl = true;
    uncheckInGM = true;
    if (const auto brain = GetComponent<AIController>()) brain->autoAddToGM = true;
    Start(KillDelay(time));
}

void Mob::AddToGM_RPC() {
    if (GameManager::Instance) GameManager::Instance->AddMob(GetComponent<AIController>(), false);
}

void Mob::EnableShadows(bool active) {
    if (const auto shadow = GetComponentInChildren<ShadowCaster>()) shadow->SetEnabled(active);
}

// Torchlight keeps a monster's wounds open.
void Mob::UpdateTargetProperties(bool selected, bool withTorch) {
    // Without the torch, healing returns only if no CantRegen debuff forbids it, so looking away
    // does not cancel that debuff.
    if (selected && withTorch) {
        canRegen = false;
    } else if (!BuffsContainsType(DebuffTypes::CantRegen)) {
        canRegen = true;
    }
}

bool Mob::IsFemale() const {
    const int language = FileBasedPrefs::GetInt("lang");
    // A language beyond the end of the list counts as not feminine instead of reading past it.
    return HasIndex(fem, language) && fem[language];
}

std::string Mob::NameAs(MobUppers variant) const {
    std::string name;
    if (variant != MobUppers::normal) {
        name = Localization::Get("Bestiary/MobsUppers/" + EnumName(variant) + (IsFemale() ? "_fem" : ""));
        // The vampire prefix is joined straight to the name; the others need a space.
        if (variant != MobUppers::vampire) name += " ";
    }
    return name + creatureLocalizedName.Text();
}

std::string Mob::CreatureNameFull(bool showLvl) const {
    const std::string name = NameAs(upper);
    return showLvl ? Format("{0} {1} {2}", name, text::ToLower(Localization::Get("UI/Words/LvlShort")), lvl) : name;
}

}  // namespace gloam
