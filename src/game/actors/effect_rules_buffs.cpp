// Lasting buffs. Most only add to a few modifiers or throw a switch, which the table says; the rest have a function.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/effect_rules.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/combat/buff.h"
#include "game/core/game_manager.h"
#include "game/items/inventory_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"

namespace gloam::effect_rules {
namespace {

using Mods = CreatureModifiers;
using Kind = BuffTypes;

// A buff's value counts either as it stands or as a percentage: 25 gives 25 with the first factor
// and 0.25 with the second.
constexpr float kPoints = 1;
constexpr float kPercent = 0.01f;
constexpr int kLevelsGranted = 5;
constexpr int kWallLayer = 8;
constexpr Color kHeroLightColor{0.95f, 0.85f, 0.83f, 1};
constexpr float kHeroLightSize = 13;
constexpr float kEffectLightSize = 20;

// Adds `perValue` times the buff's value, and `fixed`, to a modifier.
struct Term {
    // A pointer to a member, so one table serves all creatures and HeldShare can look for the
    // terms of a given field.
    float Mods::*field;
    float perValue;
    float fixed = 0;

    // Rage with a value of 0.2 gives 0.2 * 1 + 0.1 = 0.3 damage, while its stamina term stays at
    // -15 whatever the value. Undoing computes the amount again, so a held buff's value must not
    // change between Apply and Undo.
    float Amount(const Buff& buff) const { return buff.value * perValue + fixed; }
};

// A kind may have several terms but only one flag. The defaults describe a kind that changes no
// modifier and is handled by a function alone.
struct Rule {
    std::vector<Term> terms{};
    bool Mods::*flag = nullptr;
    bool resets = false;         // a removal by kind zeroes the terms and the flag
    bool neverNegative = false;  // after the undo
};

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. A kind that is not listed gets an empty rule, which makes Shift change no modifier
// and Reset stop early.
const Rule& RuleOf(Kind kind) {
    static const std::map<Kind, Rule> kRules{
        {Kind::HP_reg, {.terms = {{&Mods::hpReg_mod, kPoints}}, .resets = true, .neverNegative = true}},
        {Kind::ST_reg, {.terms = {{&Mods::stReg_mod, kPoints}}, .resets = true, .neverNegative = true}},
        {Kind::HP_mod, {.terms = {{&Mods::hpMod, kPoints}}, .resets = true}},
        {Kind::ST_mod, {.terms = {{&Mods::mpMod, kPoints}}, .resets = true}},
        {Kind::damageMod, {.terms = {{&Mods::damageMod, kPercent}}, .resets = true, .neverNegative = true}},
        {Kind::XP_mod, {.terms = {{&Mods::xpMod, kPoints}}, .resets = true}},
        {Kind::FullDefence, {.flag = &Mods::maxDefence, .resets = true}},
        {Kind::Rage,
         {.terms = {{&Mods::defenceMod, kPoints, 0.1f}, {&Mods::damageMod, kPoints, 0.1f}, {&Mods::mpMod, 0, -15}},
          .flag = &Mods::rageDamageMod}},
        {Kind::BattleMad,
         {.terms = {{&Mods::debuffGetDamageMod, 0, 0.2f}, {&Mods::damageMod, kPoints, 0.2f}, {&Mods::mpMod, 0, -15}},
          .flag = &Mods::combatMadness}},
        {Kind::RaptureOfBattle, {.terms = {{&Mods::mpMod, 0, -20}}, .flag = &Mods::battleHPonKill}},
        {Kind::DieExplosion, {.flag = &Mods::explOnDie, .resets = true}},
        {Kind::Gold_mod, {.terms = {{&Mods::getGoldModEffect, kPoints}}, .resets = true}},
        {Kind::Gold_GetMe, {.flag = &Mods::GetGoldNow, .resets = true}},
        {Kind::ArmorDefence_Mod, {.terms = {{&Mods::armorMod, kPoints}}, .resets = true}},
        {Kind::DamageModMulti, {.terms = {{&Mods::damageMod, kPercent}}, .neverNegative = true}},
        {Kind::LifeAura, {.terms = {{&Mods::hpReg_mod, kPoints}}}},
        {Kind::Blood, {.terms = {{&Mods::damageMod, 0, 0.1f}, {&Mods::hpMod, 0, -10}, {&Mods::mpMod, 0, 10}}}},
        {Kind::XP_Mod_Temp, {.terms = {{&Mods::xpMod, kPercent}}, .resets = true}},
        {Kind::ItemEff_XPmod, {.terms = {{&Mods::xpMod, kPercent}}}},
        {Kind::XP_And_Armor_Temp, {.terms = {{&Mods::xpMod, kPercent}, {&Mods::armorMod, 0, 30}}, .resets = true}},
        {Kind::ItemEff_STmod, {.terms = {{&Mods::mpMod, kPoints}}, .resets = true}},
        {Kind::ItemEff_HPmod, {.terms = {{&Mods::hpMod, kPoints}}, .resets = true}},
        {Kind::ItemEff_AddItemsPrice, {.terms = {{&Mods::buff_itemsPriceMod, kPoints}}}},
        {Kind::ItemEff_Stench, {.flag = &Mods::zombieStench}},
        {Kind::PoisonDefence, {.terms = {{&Mods::buff_poisonResist, kPoints}}}},
        {Kind::StoneDefence, {.terms = {{&Mods::buff_stoneResist, kPoints}}}},
        {Kind::AddDefenseAndDamage,
         {.terms = {{&Mods::armorMod, kPoints}, {&Mods::damageMod_Value, 0, 3}}, .resets = true}},
        {Kind::ItemUniqueEff_GhostIgnore, {.flag = &Mods::ghostIgnore}},
    };
    static const Rule kNothing;
    const auto found = kRules.find(kind);
    return found == kRules.end() ? kNothing : found->second;
}

// Health and stamina follow a maximum that has shrunk.
void FitToMaximum(Creature& creature, const Term& term) {
    // This only lowers the current value, never raises it. It matters when applying too, as some
    // terms are negative: Blood takes 10 from hpMod.
    if (term.field == &Mods::hpMod) creature.HP = std::min(creature.HP, creature.HP_max());
    if (term.field == &Mods::mpMod) creature.ST = std::min(creature.ST, creature.ST_max());
}

// Apply calls this with 1 and Undo with -1, and the same amounts cancel out. On an undo the entry
// has already left the list, so the flag stays up only if another buff of the kind is held.
void Shift(Creature& creature, const Buff& buff, int sign) {
    if (const Ref<Character> hero = creature.AsHero()) ShiftHero(*hero, buff, sign);
    const Rule& rule = RuleOf(buff.buffType);
    for (const Term& term : rule.terms) {
        float& field = creature.*term.field;
        field += sign * term.Amount(buff);
        // If the field was set to zero while the buff was held, undoing 0.25 would otherwise leave
        // -0.25 behind.
        if (sign < 0 && rule.neverNegative) field = std::max(field, 0.f);
        FitToMaximum(creature, term);
    }
    if (rule.flag) creature.*rule.flag = sign > 0 || creature.BuffsContainsType(buff.buffType);
}

void SetLight(Creature& creature, Color color, float intensity, float size) {
    if (!creature._light) return;
    creature._light->color = color;
    creature._light->intensity = intensity;
    creature._light->size = size;
}

void RestoreLight(Creature& creature) {
    // The creature's own light is dimmer while the setting for other lights is on.
    SetLight(creature, kHeroLightColor, SettingsManager::IsOn(&SettingsManager::vid_otherLight) ? 0.78f : 0.9f,
             kHeroLightSize);
}

// The torch takes the place of whatever the left hand holds. Without a buff it is put away.
void HoldTorch(Creature& creature, const Buff* torch) {
    // Only heroes hold torches; for others both the start and the end do nothing.
    const Ref<Character> hero = creature.AsHero();
    if (!hero) return;
    if (torch && hero->ctrl->stealth) hero->ctrl->AlphaOff();
    if (const Ref<SpriteRenderer> hand = hero->LeftHandSprite) {
        // The old contents go before the torch is created, because the torch becomes a child of
        // the same hand and would be destroyed with them.
        hand->Owner()->DestroyChildren();
        hand->color = colors::kWhite;
        if (torch && torch->OnUseGo) Instantiate(torch->OnUseGo, hand->Owner());
    }
    // The second light of a Light buff is switched off while the torch burns and comes back when
    // it is put away.
    if (hero->_lightAlternative) hero->_lightAlternative->SetEnabled(!torch);
    torch ? SetLight(*hero, torch->customColor, 1, kEffectLightSize) : RestoreLight(*hero);
    hero->torch = torch != nullptr;
    hero->HideOffHandIfAway();
}

// The object that carries the light goes with it, and the reference is cleared so that a later
// call finds nothing to destroy.
void DestroySecondLight(Creature& creature) {
    if (creature._lightAlternative) Destroy(creature._lightAlternative->Owner());
    creature._lightAlternative = {};
}

void KindleLight(Creature& creature, const Buff& buff) {
    // A second Light buff thus replaces the first one's light instead of adding to it.
    DestroySecondLight(creature);
    if (buff.OnUseGo) {
        creature._lightAlternative =
            Instantiate(buff.OnUseGo, creature.Position(), 0, creature.Figure())->GetComponentInChildren<Light>();
    }
    SetLight(creature, buff.customColor, 1, kEffectLightSize);
}

// This brings back the standard colour, strength and size, not the values from before the buff.
void QuenchLight(Creature& creature) {
    if (creature._light) creature._light->SetEnabled(true);
    RestoreLight(creature);
    DestroySecondLight(creature);
}

// The enlargement happens once: while bonusChestActive is set, a further buff adds no places. The
// slots are redrawn only where an inventory exists.
void EnlargeBag(Character& hero, int places) {
    if (hero.bonusChestActive) return;
    hero.bonusChestActive = true;
    hero.inv_mod += places;
    if (GameManager::Instance && GameManager::Instance->Inventory)
        GameManager::Instance->Inventory->UpdateInventorySlots();
}

// Ghosts notice their prey through walls, unless it has this buff.
void LetWallsBlindGhosts(bool blind) {
    if (!GameManager::Instance) return;
    constexpr LayerMask kWalls = LayerMask::Of({kWallLayer});
    for (const Ref<AIController>& brain : GameManager::Instance->mobsAI) {
        // Only bodiless monsters are touched, and only those in the list at the time of the call.
        if (!brain || !brain->Has(AIBehavior::NO_BODY)) continue;
        // Just the wall bit changes; the brain's other obstacle layers stay as they are.
        brain->obstaclesLayer = blind ? brain->obstaclesLayer | kWalls : brain->obstaclesLayer & ~kWalls;
    }
}

// False when the monster is venomous by nature: the buff's end would then take that away.
bool Envenom(Creature& creature) {
    const Ref<AIController> brain = creature.ctrl.As<AIController>();
    // A creature without an AI brain keeps the buff, although there is no behaviour to add.
    if (!brain) return true;
    if (brain->Has(AIBehavior::POISON_ATTACK)) return false;
    brain->Add(AIBehavior::POISON_ATTACK);
    return true;
}

// The kinds that end the same way whether they are undone or reset.
void Release(Creature& creature, Kind kind) {
    if (kind == Kind::GetWeapon_Torch) HoldTorch(creature, nullptr);
    if (kind == Kind::Light) QuenchLight(creature);
    const Ref<AIController> brain = creature.ctrl.As<AIController>();
    if (kind == Kind::PoisonDamage && brain) brain->Remove(AIBehavior::POISON_ATTACK);
}

}  // namespace

// The creature's copy is adjusted before anything is counted, so Undo later takes away the same
// scaled value. The modifiers move next and the switch comes last, since its cases rely on the new
// maximum.
bool Apply(Creature& creature, Buff& buff) {
    const Ref<Character> hero = creature.AsHero();
    if (buff.buffType == Kind::HP_reg && hero && hero->healthEffectsMod > 0)
        buff.value *= PlusPercent(hero->healthEffectsMod);
    // This has to precede SetHP_cur below: at 100 of 100 health, a HP_mod of 20 raises the maximum
    // to 120 and then the health to 120. In the other order the clamp would hold the health at
    // 100.
    Shift(creature, buff, 1);

    switch (buff.buffType) {
        case Kind::HP_mod: creature.SetHP_cur(creature.HP + buff.value); break;
        case Kind::ST_mod: creature.SetST_cur(creature.ST + buff.value); break;
        case Kind::Rage:
        case Kind::ArmorDefence_Mod: feedback::AttachFor(buff.time, buff.OnUseGo, creature.Owner()); break;
        case Kind::DamageMirror:
        case Kind::UndeadStunOnAttack:
        case Kind::PushOnEnemyAttack: feedback::AttachFor(1, buff.OnUseGo, creature.Owner()); break;
        // A false answer tells the caller that the buff does not stay, so no undo will remove the
        // monster's own venom.
        case Kind::PoisonDamage: return Envenom(creature);
        case Kind::Lvl_mod: creature.lvl += kLevelsGranted; break;
        case Kind::AddInvSlots:
            if (hero) EnlargeBag(*hero, TruncateToInt(buff.value));
            break;
        case Kind::GetWeapon_Torch: HoldTorch(creature, &buff); break;
        case Kind::Light: KindleLight(creature, buff); break;
        case Kind::Usable_SummonCreatureByStat:
            if (hero) Summon(*hero, buff);
            break;
        case Kind::ItemEff_AddGoldPrice: creature.coinsPrice += TruncateToInt(buff.value); break;
        // Terror is set, not added, so the newest buff decides. Undo falls back on one that is
        // still held.
        case Kind::ItemEff_Terror: creature.terrorValue = TruncateToInt(buff.value); break;
        case Kind::ItemUniqueEff_GhostIgnore: LetWallsBlindGhosts(true); break;
        default: break;
    }
    return true;
}

void Undo(Creature& creature, const Buff& buff) {
    Shift(creature, buff, -1);
    // The undone buff is no longer in the list, so this finds another of the same kind or nothing.
    const Shared<Buff> remaining = creature.BuffsGet(buff.buffType);

    switch (buff.buffType) {
        case Kind::Rage:
            // The kills raised the damage beyond what the table knows, and that extra is taken
            // back here. The exchange also zeroes the count, so another undo cannot subtract it
            // twice.
            creature.damageMod -= std::exchange(creature.rageKilledCount, 0) * Creature::kDamagePerRageStack;
            break;
        case Kind::BattleMad:
            creature.damageMod -= std::exchange(creature.combatMadKilledCount, 0) * Creature::kDamagePerMadnessStack;
            break;
        case Kind::Control:
            if (creature.ctrl) creature.ctrl->Pets_OverlapTargets();
            break;
        case Kind::Usable_SummonCreatureByStat:
            if (creature.AsHero()) DismissSummons(*creature.AsHero());
            break;
        // Truncated exactly as in Apply, so a value of 7.9 adds 7 and takes 7 away.
        case Kind::ItemEff_AddGoldPrice: creature.coinsPrice -= TruncateToInt(buff.value); break;
        case Kind::ItemEff_Terror: creature.terrorValue = remaining ? TruncateToInt(remaining->value) : 0; break;
        // Shift has just updated ghostIgnore, so the walls go on blinding ghosts if a second buff
        // of the kind is held.
        case Kind::ItemUniqueEff_GhostIgnore: LetWallsBlindGhosts(creature.ghostIgnore); break;
        default:
            // The shared ending waits for the last buff of the kind: one of two torches running
            // out leaves the other burning.
            if (!remaining) Release(creature, buff.buffType);
    }
}

// A removal by kind does not look at single buffs: it ends the kind's special state at once, and
// sets fields to zero instead of subtracting. Kinds whose rule lacks `resets` keep their modifiers
// here.
void Reset(Creature& creature, BuffTypes kind) {
    Release(creature, kind);
    const Rule& rule = RuleOf(kind);
    if (!rule.resets) return;
    for (const Term& term : rule.terms) {
        creature.*term.field = 0;
        FitToMaximum(creature, term);
    }
    if (rule.flag) creature.*rule.flag = false;
}

// The debuff rules use this to rebuild a modifier that they have overwritten. It counts table
// terms only: a held Rage of value 0.2 yields 0.3 for defenceMod, while debuffs in the list and
// the share of ShiftHero are left out.
float HeldShare(const Creature& creature, float CreatureModifiers::*field) {
    float share = 0;
    for (const Shared<IEffect>& held : creature.buffsList) {
        const Shared<Buff> buff = held.As<Buff>();
        if (!buff) continue;
        for (const Term& term : RuleOf(buff->buffType).terms) {
            if (term.field == field) share += term.Amount(*buff);
        }
    }
    return share;
}

}  // namespace gloam::effect_rules
