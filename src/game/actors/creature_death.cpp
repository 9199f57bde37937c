// The end of a creature: what its killer gains, and what its corpse may still do.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/combat/range_trigger.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/items/item_drop.h"
#include "game/items/item_effect.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/saving/saving_object.h"
#include "game/world/minimap_target.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/container.h"

namespace gloam {
namespace {

// Death is settled in stages. DieOfHit marks the victim and counts the kill, then OnDie pays the
// killer and clears alive before it calls Death. OnDeath_Root deals with the corpse, which may
// explode, return as a draining shadow or heal its enemies nearby. The stages pass their decisions
// on through fields of the victim, such as necroRessurection, hpDamagePerSecond_temp and
// explOnDie, so each mark has to be written before the step that reads it.
constexpr int kMaxMadnessStacks = 15;
constexpr int kDropsSafeFromDevouring = 4;
constexpr float kOneHitKillExperience = 1.4f;
constexpr float kRaiseSkeletonChance = 0.1f;
constexpr float kTowerShadowChance = 0.25f;
constexpr float kTowerShadowSeconds = 9;
constexpr Color kAllyShadowColor{0, 0.2f, 0.35f, 0.9f};
constexpr Color kEnemyShadowColor{0.05f, 0.05f, 0.05f, 0.9f};
constexpr float kLifeGiftRadius = 4;

Ref<Character> LocalHero() {
    return GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
}

void Devour(Mob& mob, int percent) {
    mob.XP_price = TruncateToInt(PlusPercent(percent) * mob.XP_price);
    // The limit is checked once, before the loop: four drops or fewer are left alone, but of five
    // each may go, even all of them.
    if (Count(mob.dropedGo) <= kDropsSafeFromDevouring) return;
    // Walking backwards keeps the remaining indexes valid after an erase.
    for (int index = Count(mob.dropedGo) - 1; index >= 0; --index) {
        if (!Chance(0.5f)) continue;
        Network::Destroy(mob.dropedGo[index]);
        mob.dropedGo.erase(mob.dropedGo.begin() + index);
    }
}

// What the killer's rings and enchantments make of the corpse.
void MarkCorpse(Creature& victim, const Character& killer) {
    // The brain may be missing, so each step that needs it asks first; the shadow and the
    // devouring do without it.
    const Ref<AIController> brain = victim.ctrl.As<AIController>();
    if (brain) brain->wasAttackedFromPlayer = true;
    // The ring stores a percentage and Chance takes a fraction: 15 becomes 0.15.
    const float shadowChance = killer.ring_chanceToRessurectShadow / 100;
    if (victim.IsMobOfRank(MobPriority::normal) && shadowChance > 0 && Chance(shadowChance)) {
        victim.necroRessurection = true;
        // The field holds the shadow's lifetime here, not a rate. RaiseShadow turns it into one by
        // taking the reciprocal.
        victim.hpDamagePerSecond_temp = killer.ring_chanceToRessurectShadowLive;
    }
    if (brain && killer.eff_bum > 0) {
        brain->explorateAll = false;
        // This behaviour makes the blast hurt the corpse's own side as well, so a monster killed
        // by this hero harms other monsters. ExplodeIfCharged reads it before it would look at
        // explorateAll.
        brain->Add(AIBehavior::EXPLORATION_ON_DIE_DAMAGE_FRIENDS);
        brain->explorationGo = Registry().particles_explosion;
    }
    if (victim.AsMob() && killer.eff_devouring > 0) Devour(*victim.AsMob(), killer.eff_devouring);
}

void ApplyKillingEnchantments(Mob& mob, const Character& killer, const WeaponEffectList& effects, float damage) {
    const bool hasBones =
        !Contains(std::array{MobClassess::undead, MobClassess::elemental, MobClassess::mechanism}, mob.mobClass);
    for (const auto& enchantment : effects) {
        if (!enchantment) continue;
        // Only a blow worth the whole maximum health counts, not one that finished a wounded mob.
        // Several such enchantments multiply, with the fraction cut each time: 12 XP becomes 16,
        // then 22.
        if (enchantment->effect == WeaponEffects::addXpOneHitKill && damage >= mob.hpMax) {
            mob.XP_price = TruncateToInt(mob.XP_price * kOneHitKillExperience);
        }
        if (enchantment->effect == WeaponEffects::ressurectSkeleton && hasBones && Chance(kRaiseSkeletonChance) &&
            mob.ressurectedSekeltonOnDie) {
            killer.Player()->AddPetResSkeleton(mob.ressurectedSekeltonOnDie, mob.Owner());
        }
    }
}

float LifeStolenFrom(const Creature& victim) {
    // A victim with 200 maximum health yields 10, or 4 where UnlessLifeIsScarce picks the second
    // share.
    return victim.HP_max() * UnlessLifeIsScarce(0.05f, 0.02f);
}

void StealMana(const Creature& victim, Controller& killer) {
    const float mana = victim.ST_max() * 0.1f;
    killer._creature->SetST_cur(killer._creature->ST + mana);
    // The mana has already been given; only the number is reserved for players and for amounts
    // above 0.1.
    if (!killer.IsPlayer() || mana <= 0.1f) return;
    const std::string number = "+" + ToText(mana, "F1");
    feedback::Popup(victim.Position2D(), number, colors::kBlue);
    feedback::PeerPopup(killer.Position2D(), number, colors::kBlue);
}

void PickPockets(Mob& mob, const Character& killer) {
    int percent = killer.GetPassiveParam(PerkKind::special_humanoidsKill_goldAndXP);
    mob.XP_price = TruncateToInt(PlusPercent(percent) * mob.XP_price);
    // The perk for gold alone is asked only when the combined one is absent, and after the
    // experience is settled, so it never raises XP_price.
    if (percent == 0) percent = killer.GetPassiveParam(PerkKind::special_humanoidsKill_gold);
    if (percent == 0 || !mob.Coins) return;

    // Local until the loot is released, as the pre-rolled coins are: online the scene manager makes each pickup it
    // places a networked one.
    const Ref<SceneObject> purse = Instantiate(mob.Coins, mob.Position());
    mob.dropedGo.push_back(purse);
    // Rounding up makes a small bonus worth at least one coin: 30% of 7 coins is 2.1, which
    // becomes 3.
    purse->GetComponent<ItemDrop>()->UpgradeCoinsState(CeilToInt(percent / 100.f * mob.coinsDrop()));
    purse->SetActive(false);
}

void PayKillPerks(Mob& mob, Character& killer) {
    const int health = killer.GetPassiveParam(PerkKind::special_demonKillHp);
    const int mana = killer.GetPassiveParam(PerkKind::special_undeadKillMp);
    // The qualified call uses the version in Creature even if Character has its own.
    if (mob.mobClass == MobClassess::demon && health != 0) killer.Creature::AddHP(health);
    if (mob.mobClass == MobClassess::undead && mana != 0) killer.AddMP(mana, true);
    if (mob.mobClass == MobClassess::humanoid) PickPockets(mob, killer);
}

// Runs for any killer with a controller, monsters included; the class skill and the kill perks
// need a hero. It must come before Death, because it still changes the price and the drops of the
// mob.
void RewardKiller(Creature& victim, Controller& killer, bool strengthKill, const WeaponEffectList& effects) {
    const Ref<Mob> mob = victim.AsMob();
    const Ref<Character> hero = killer.Hero();
    if (mob) mob->damageSourceTemp = &killer;
    killer.CheckBerserkerSpecials(victim.HP_max());

    const bool warrior = hero && hero->charClass == CharacterClasses::WARRIOR;
    if (strengthKill && warrior && killer.warriorSkill_Strength == WarriorSkillsStrength::str1_Blood) {
        killer._creature->AddHP(LifeStolenFrom(victim));
    }
    // Each enchantment pays by itself, so two of the same kind steal twice, on top of the
    // warrior's skill.
    for (const auto& enchantment : effects) {
        if (enchantment && enchantment->effect == WeaponEffects::vamp_hp)
            killer._creature->AddHP(LifeStolenFrom(victim));
        if (enchantment && enchantment->effect == WeaponEffects::vamp_mp) StealMana(victim, killer);
    }
    if (mob && hero && killer.IsPlayer()) PayKillPerks(*mob, *hero);
}

void Explode(Creature& corpse, bool hurtsFriends) {
    const Shared<Buff> charge = corpse.BuffsGet(BuffTypes::DieExplosion);
    // The buff overrules the caller: with it the blast spares the corpse's own faction, whatever
    // ExplodeIfCharged decided.
    if (charge) hurtsFriends = false;
    feedback::SpawnFor(1.5f, charge ? charge->OnUseGo : Registry().particles_explosion, corpse.Position(),
                       corpse.Owner()->Angle());

    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(corpse.Position2D(), corpse.ctrl->explRadius)) {
        // An entry can become null during the loop, because damage dealt to an earlier one may
        // destroy it. Walls between the corpse and the target shield it.
        if (!collider || corpse.ctrl->ObstacleToTarget(collider->Position2D(), false)) continue;
        if (const Ref<Creature> other = collider->GetComponent<Creature>()) {
            const bool enemy = other->faction != corpse.faction;
            if (other == &corpse || (!enemy && !hurtsFriends)) continue;
            // Enemies take double damage: a corpse with 20 deals 40 to them and 20 to friends.
            other->SetDamage({.dmg = corpse.Damage() * (enemy ? 2 : 1), .source = Registry().eff_d_damageExplosion});
        } else if (const Ref<Container> container = collider->GetComponent<Container>()) {
            container->SetDamage(1, false, false, {});
        }
    }
    if (CameraController::Instance) CameraController::Instance->ShakeAll(0.15f, 0.15f, false);
    feedback::PlayAt(Registry().sfx_explosion, corpse.Position2D());
}

void ExplodeIfCharged(Creature& corpse) {
    const Ref<AIController> brain = corpse.ctrl.As<AIController>();
    const bool volatileByNature = brain && brain->Has(AIBehavior::EXPLORATION_ON_DIE);
    const bool indiscriminate =
        corpse.explOnDie || (brain && brain->Has(AIBehavior::EXPLORATION_ON_DIE_DAMAGE_FRIENDS));
    corpse.explOnDie = indiscriminate || volatileByNature;
    // The brain needs no check here: if the blast is not indiscriminate, only volatileByNature can
    // have led to this line, and that requires a brain.
    if (corpse.explOnDie) Explode(corpse, indiscriminate || brain->explorateAll);
}

// A worthless copy of the monster that drains away.
Ref<Mob> RaiseShadow(const Creature& corpse, Ref<SceneObject> source) {
    const Ref<Mob> shadow =
        CustomNetwork::Instantiate(source, corpse.Position(), corpse.Owner()->Angle())->GetComponent<Mob>();
    // Price and experience are zero so that a hero cannot earn twice from the same monster.
    shadow->mobPrice = 0;
    shadow->XP_price = 0;
    shadow->uncheckInGM = true;
    shadow->mobPriority = MobPriority::normal;
    shadow->upperWasUsed = true;
    shadow->lvl = corpse.lvl;
    shadow->Init();
    // A lifetime of 9 gives a rate of 1/9, about 0.11; the lower bound prevents a division by
    // zero. A rate other than 0 also marks the mob as a shadow: TintBody leaves its colour alone
    // and OnDeath_Root lets it cast no further shadow.
    shadow->hpDamagePerSecond = 1 / std::max(corpse.hpDamagePerSecond_temp, Time::kStep);
    shadow->bloodParticle = Registry().particles_blood_shadows;
    // Without this a shadow of a self-spawning monster would spawn again when it drains away.
    shadow->GetComponent<AIController>()->Remove(AIBehavior::SPAWN_SELF_ON_DIE);
    return shadow;
}

void EnlistShadow(Mob& shadow) {
    shadow.GetComponent<SavingObject>()->active = false;
    shadow.faction = c::Factions::Human;
    shadow.PaintBody(kAllyShadowColor);
    if (const auto marker = shadow.GetComponentInChildren<MinimapTarget>()) {
        marker->customColor = colors::kCyan;
        marker->UpdateIcon();
    }
    // The targets were collected while the shadow still belonged to its old faction, so they must
    // not carry over to its new side.
    if (const auto senses = shadow.GetComponentInChildren<RangeTrigger>()) senses->targetsList.clear();
    if (const Ref<Character> hero = LocalHero()) hero->Player()->AddPet(shadow.Owner(), true, true);
    shadow.Owner()->SetLayer(Layers::ByName("Pets"));
}

bool ReturnAsShadow(Creature& corpse) {
    const Ref<SavingObject> saved = corpse.GetComponent<SavingObject>();
    // False means that no shadow was made, whether for lack of a mark, a SavingObject or a
    // template. OnDeath_Root relies on this to choose the gift of life instead.
    if (!saved || (!corpse.necroRessurection && !corpse.monsterRessurection)) return false;
    const Ref<SceneObject> source = Content::Template(saved->GetClearPath());
    if (!source) return false;

    const Ref<Mob> shadow = RaiseShadow(corpse, source);
    // If both marks are set, this one wins and the shadow returns as an enemy rather than as the
    // hero's pet.
    if (corpse.monsterRessurection) {
        shadow->PaintBody(kEnemyShadowColor);
        GameManager::Instance->AddMob(shadow->GetComponent<AIController>(), true);
    } else {
        EnlistShadow(*shadow);
    }
    return true;
}

void GiveLifeToEnemies(const Creature& corpse) {
    const auto colliders = Physics::OverlapCircleAll(corpse.Position2D(), kLifeGiftRadius);
    for (const Ref<Collider>& collider : colliders) {
        const Ref<Creature> other = collider->GetComponent<Creature>();
        if (!other || other->faction == corpse.faction || corpse.ctrl->ObstacleToTarget(other->Position2D(), false))
            continue;
        // The pool is split by the number of colliders found, not by the number of creatures
        // healed. With 100 maximum health, no extra and 4 colliders, one of them an enemy, that
        // enemy gets 25. The count cannot be zero inside the loop.
        other->AddHP((corpse.HP_max() + corpse.necrBloodHpRes) / Count(colliders) * UnlessLifeIsScarce(1, 0.25f));
    }
}

}  // namespace

void Creature::DieOfHit(const Hit& hit, float damage) {
    const Ref<Controller> attacker = hit.source.AsController();
    const Ref<Character> killer = attacker ? attacker->Hero() : nullptr;
    if (const Ref<Character> hero = AsHero()) {
        hero->RecordDeathCause(hit.source);
        // A fatal hit can push a hero's health below zero; it is set back to exactly 0 before
        // OnDie.
        HP = 0;
    } else if (killer) {
        // The marks and the enchantments must come before OnDie, since the death that follows acts
        // on them.
        MarkCorpse(*this, *killer);
        SetAsKilledByPlayer(killer);
        if (AsMob() && damage >= HP) ApplyKillingEnchantments(*AsMob(), *killer, hit.effects, damage);
    }
    // A kill without any source, unless the victim is Human, is credited to the local hero. It
    // cannot be counted twice, because the branch above requires a source.
    if (!hit.source && faction != c::Factions::Human) SetAsKilledByPlayer(LocalHero());
    OnDie(hit.source, hit.strAttack, hit.effects);
}

void Creature::OnDie(const HitSource& source, bool str, const WeaponEffectList& effects) {
    if (!alive) return;
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (brain && brain->Has(AIExtraBehavior::IMMORTAL)) {
        // An immortal pet is knocked out instead of killed, so nobody is rewarded and Death is not
        // called.
        StopPetsImmortal();
        knockOut_ = Start(ImmortalPetCoroutine());
        return;
    }
    if (const Ref<Controller> killer = source.AsController()) RewardKiller(*this, *killer, str, effects);
    // Cleared before Death, so a further hit that arrives during it, for example from a
    // neighbour's explosion, stops at the check in SetDamageRPC and cannot kill or reward again.
    alive = false;
    Death();
}

void Creature::SetAsKilledByPlayer(Ref<Character> character) {
    if (!character) return;
    // A victim that is not a mob counts as a normal kill.
    switch (AsMob() ? AsMob()->mobPriority : MobPriority::normal) {
        case MobPriority::normal: ++character->killedMobs_normal; break;
        case MobPriority::upper: ++character->killedMobs_upper; break;
        case MobPriority::elite: ++character->killedMobs_elite; break;
        case MobPriority::hero: ++character->killedMobs_champions; break;
        case MobPriority::miniBoss:
        case MobPriority::boss: ++character->killedMobs_bosses; break;
    }
}

void Creature::CheckBerserkerSpecials(float victimHealth) {
    // The bonus stops after 15 kills, and the counter and damageMod always rise together.
    if (combatMadness && combatMadKilledCount < kMaxMadnessStacks) {
        ++combatMadKilledCount;
        damageMod += kDamagePerMadnessStack;
    }
    if (battleHPonKill) ctrl->BersSpecAddHP(victimHealth * UnlessLifeIsScarce(1, 0.25f));
}

void Creature::OnDeath_Root() {
    // The explosion comes first, so a shadow raised below is not caught in the blast of its own
    // corpse.
    ExplodeIfCharged(*this);

    const Ref<Mob> mob = AsMob();
    // Draining mobs are excluded, or shadows could cast shadows without end. The comparison with
    // elite relies on the order of the MobPriority values.
    const bool castsShadow =
        mob && hpDamagePerSecond == 0 && mob->mobPriority <= MobPriority::elite && faction == c::Factions::Monster;
    if (castsShadow && Chance(kTowerShadowChance) && TowerMod::isActive(TowerMod::ModTypes::MobsShadows)) {
        monsterRessurection = true;
        // Replaces a lifetime that the killer's ring may have written, as the tower's shadow takes
        // precedence.
        hpDamagePerSecond_temp = kTowerShadowSeconds;
    }
    if (!ReturnAsShadow(*this) && necroLife) GiveLifeToEnemies(*this);
}

}  // namespace gloam
