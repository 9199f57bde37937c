// The dispatch of attacks. An index sets the modifiers and starts an animation, whose events then hit and pay stamina.
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/base/so_skill.h"
#include "game/combat/fighter.h"
#include "game/coop/creature_network_controller.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/common/text.h"
#include "platform/physics/collider.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

using namespace attack;

// Seconds between an attack made in stealth and the AlphaOff call. The delay leaves stealth set
// while Prepare runs, which the sniper shot reads for its damage bonus.
constexpr float kStealthFadeDelay = 0.5f;
constexpr float kWearyFactor = 0.65f;
constexpr float kTopAttackSpeed = 2.8f;
constexpr float kTopSkillSpeedBonus = 2.4f;
// The speed attacks that RedirectedAttack turns into kHunterSpeed1. That index is absent because
// it is already the lunge.
constexpr std::array<int, 8> kReplacedByLunge{kWarriorSpeed1, kWarriorSpeed2,   kWarriorSpeed3,   kHunterSpeed2,
                                              kHunterSpeed3,  kBerserkerSpeed1, kBerserkerSpeed2, kBerserkerSpeed3};

// The animator trigger that an attack fires, or null when it fires none.
using Trigger = const char*;

bool IsMonster(const Controller& actor) {
    return dynamic_cast<const AIController*>(&actor) != nullptr;
}

float Price(const Controller& actor, float attacks) {
    return actor._creature->GetAttackPrice(attacks);
}

bool Affords(Controller& actor, float attacks) {
    // The comparison is strict, so an ST equal to the price does not count as enough.
    // Fighter::Suffices gets the result and gives the answer. Nothing is paid here.
    return Fighter(actor).Suffices(actor._creature->ST > Price(actor, attacks));
}

// A skill's level counts for less while its user is out of breath.
float Fresh(const Controller& actor, float level) {
    // A level of 10 counts as 6.5 when ST does not exceed the price of one attack. For
    // kHunterSpeed1 that lowers the damage factor from 1.5 to 1.325.
    return level * (actor._creature->ST > Price(actor, 1) ? 1 : kWearyFactor);
}

// Ordinary enemies swing slowly enough to be dodged.
Trigger Swing(const Controller& actor) {
    const auto* brain = dynamic_cast<const AIController*>(&actor);
    // A player has no brain here and so swings at the normal pace, as do bosses, humans and
    // enemies flagged with defaultAttackAnimation.
    const bool slow = brain && !dynamic_cast<const BossAI*>(brain) && !brain->defaultAttackAnimation &&
                      actor._creature->faction != c::Factions::Human;
    return slow ? "AttackSlow" : "Attack";
}

Trigger MonsterStrength(Controller& actor, int index) {
    if (index == kWarriorStrength2) {
        actor.attackSpeedMod = 1.4f;
        actor.attackDamageMod = 1.5f;
        actor.rangeMod *= 2.15f;
        return "AttackStr";
    }
    // With a distance factor of zero, attackDistance adds nothing to the reach, which suits a blow
    // that goes all around. At a warStrAtck3 of 10 the range grows by 2.57, the damage factor is
    // 2.1 and the stunning factor 0.5.
    actor.attackDistanceMod = 0;
    actor.rangeMod *= 2.27f + 0.03f * actor.warStrAtck3;
    actor.attackDamageMod = 1.6f + 0.05f * actor.warStrAtck3;
    actor.attackStunningMod = 0.6f - 0.01f * actor.warStrAtck3;
    return "Attack360";
}

Trigger WarriorAttack(Controller& actor, int index) {
    if (index < kWarriorStrength1) {
        // The warrior comes first in Prepare's table, so his speed indexes start at zero and pick
        // the level directly. A fourth speed attack would need a fourth entry here.
        actor.attackDamageMod = 1 + 0.03f * std::array{actor.warSpAtck1, actor.warSpAtck2, actor.warSpAtck3}[index];
        return Swing(actor);
    }
    if (index == kWarriorStrength1) {
        // Tested before the modifiers are touched, so a refused attack leaves them as AttackRPC
        // reset them.
        if (!Affords(actor, 1)) return nullptr;
        actor.attackDamageMod = 1.85f + 0.05f * actor.warStrAtck1;
        actor.rangeMod += 1;
        return "AttackStr";
    }
    // Monsters branch off before the stamina and shield tests below, so their strong attacks
    // depend on neither.
    if (IsMonster(actor)) return MonsterStrength(actor, index);
    if (index == kWarriorStrength2) return Affords(actor, 1.4f) ? "ArchExpl" : nullptr;
    // One index serves both halves of the shield throw. With a shield at hand it throws, if
    // stamina allows; without one it calls ShieldThrowReturns and fires no trigger.
    if (actor.HasShieldToThrow()) return Affords(actor, 1) ? "t_throwShield" : nullptr;
    actor.ShieldThrowReturns();
    return nullptr;
}

Trigger QuickShot(Controller& actor, int index) {
    if (index == kArcherSpeed2) {
        const float level = actor.archSpAtck2;
        const float effective = level * (actor._creature->ST >= Price(actor, 1) ? 1 : kWearyFactor);
        // The two slopes meet at level 15, where both give 1.85. The real level picks the slope
        // and the effective one is put into it: level 20 gives 2.0 when rested, but 1.79 when
        // weary, since it then counts as 13.
        actor.attackSpeedMod = level < 15 ? 1.1f + 0.05f * effective : 1.85f + 0.03f * (effective - 15);
    }
    if (index == kArcherSpeed3 && actor.IsPlayer()) {
        actor.attackSpeedMod = 0.75f;
        actor.multiArch = actor.archSpAtck3 < 10 ? 3 : actor.archSpAtck3 < 20 ? 5 : 7;
    }
    return "Arch";
}

Trigger ArcherAttack(Controller& actor, int index) {
    if (index < kArcherStrength1) return QuickShot(actor, index);
    if (index == kArcherStrength1) {
        // Unlike Affords, this accepts an ST that exactly equals the price of two attacks.
        if (!Fighter(actor).Suffices(actor._creature->ST >= Price(actor, 2))) return nullptr;
        actor.attackSpeedMod = 1.15f;
    } else if (!Affords(actor, 2)) {
        return nullptr;
    } else if (index == kArcherStrength2) {
        // Added to the reset value rather than assigned, so the bonus comes on top: an
        // archStrAtck2 of 10 adds 0.5, and without stealth nothing is added.
        if (actor.stealth) actor.attackDamageMod += 0.05f * actor.archStrAtck2;
        actor.attackSpeedMod = 0.7f;
        actor.attackStunningMod = 1.3f;
        actor.stealthDamageMod = 2;
    } else {
        actor.arrowThroughs = 2;
    }
    return "ArchStr";
}

// Sets no modifiers and tests no stamina. The unused controller stays in the signature so that the
// function fits Prepare's table.
Trigger WizardAttack(Controller&, int index) {
    return index < kWizardStrength1 ? "WizAtckSpd" : "WizStr";
}

Trigger HunterAttack(Controller& actor, int index) {
    switch (index) {
        case kHunterSpeed1: actor.attackDamageMod = 1 + 0.05f * Fresh(actor, actor.huntSpAtck1); return "attackForward";
        case kHunterSpeed2: actor.attackDamageMod = 1 + 0.03f * Fresh(actor, actor.huntSpAtck2); return "attackForward";
        case kHunterSpeed3:
            actor.attackDamageMod = 1 + 0.05f * Fresh(actor, actor.huntSpAtck3);
            // The range uses the full level even when the hunter is weary, while the damage above
            // uses the reduced one. Level 10 widens the range by 2.45.
            actor.rangeMod *= 2.15f + 0.03f * actor.huntSpAtck3;
            return "AttackStr";
        case kHunterStrength2: return Affords(actor, 1.5f) ? "t_crossbowVolley" : nullptr;
        default: return "t_crossbowLH";
    }
}

Trigger BerserkerAttack(Controller& actor, int index) {
    switch (index) {
        case kBerserkerSpeed1:
            actor.attackDamageMod = 1 + 0.05f * Fresh(actor, actor.bersSpAtck1);
            // At level 10 the chance is 0.45 when rested and 0.345 when weary.
            actor.slowlyChance = 0.15f + 0.03f * Fresh(actor, actor.bersSpAtck1);
            return Swing(actor);
        case kBerserkerSpeed2:
            actor.attackDamageMod = 1 + 0.04f * Fresh(actor, actor.bersSpAtck2);
            actor.defenceDebuffChance = 0.15f + 0.03f * Fresh(actor, actor.bersSpAtck2);
            return Swing(actor);
        case kBerserkerSpeed3: actor.attackDamageMod = 1 + 0.06f * Fresh(actor, actor.bersSpAtck3); return Swing(actor);
        // The spin is held rather than triggered, so it goes on until BersRotateAttackLoop(false),
        // which EndHeldSkills calls.
        case kBerserkerStrength1: actor.BersRotateAttackLoop(true); return nullptr;
        case kBerserkerStrength2: return "DarkOn";
        default:
            actor.attackSpeedMod = 0.8f;
            actor.attackDamageMod = 1.25f + 0.05f * actor.bersStrAtck3;
            actor.rangeMod *= 2.08f + 0.02f * actor.bersStrAtck3;
            return "AttackStr";
    }
}

// Both spells grow with the level of the first. The drain and the runes are not dispatched.
Trigger NecromancerAttack(Controller& actor, int index) {
    if (index != kNecromancerSpeed1 && index != kNecromancerSpeed3) return nullptr;
    actor.attackDamageMod = 1 + (index == kNecromancerSpeed1 ? 0.02f : 0.03f) * Fresh(actor, actor.necrSpAtck1);
    return "WizAtckSpd";
}

Trigger Prepare(Controller& actor, int index) {
    constexpr std::array kByClass{WarriorAttack, ArcherAttack,    WizardAttack,
                                  HunterAttack,  BerserkerAttack, NecromancerAttack};
    // The quotient picks the class and the remainder the attack within it, so the table must keep
    // the order of the index blocks. The sign is tested first because division rounds towards zero
    // and would take -1 for a warrior's index.
    const bool used =
        index >= 0 && index / kIndexesPerClass < Count(kByClass) && index % kIndexesPerClass < 2 * kStrengthOffset;
    return used ? kByClass[index / kIndexesPerClass](actor, index) : nullptr;
}

}  // namespace

void Controller::Attack(int index) {
    // In a connected game with an attached partner, the owner sends the attack on and then also
    // runs it here, while a machine that does not own the partner does nothing.
    const auto partner = Network::IsConnected() && _creature ? _creature->NetEntityCreature() : nullptr;
    if (partner && partner->IsAttached()) {
        if (!partner->IsOwner()) return;
        partner->SendEvent_Attack(index, true);
    }
    AttackRPC(index);
}

void Controller::AttackRPC(int index) {
    if (!anim || _lockAttacks) return;
    if (stealth) Invoke("AlphaOff", kStealthFadeDelay);
    if (staing <= 0 || nextAttack >= Time::Now()) return;

    index = RedirectedAttack(index);
    // Assigning the whole struct also returns the unnamed modifiers to their defaults, so nothing
    // is left from the last attack. It must precede Prepare, which multiplies and adds to these
    // values.
    static_cast<AttackModifiers&>(*this) = {.rangeMod = _creature->rangeMod + 1,
                                            .attackDistanceMod = Hero() ? Hero()->attackDistanceMod + 1 : 1};
    // FinishAttack follows even when there is no trigger, so an attack that fires none starts the
    // cooldown too.
    if (const Trigger trigger = Prepare(*this, index)) anim->SetTrigger(trigger);
    FinishAttack(index);
}

int Controller::RedirectedAttack(int index) const {
    const auto* player = dynamic_cast<const PlayerController*>(this);
    // A player's custom speed skill with the lunge effect replaces the listed attacks, whatever
    // the hero's class. Prepare then treats them as the hunter's first attack, with the level in
    // huntSpAtck1.
    const bool lunges = player && player->customSkill_Spd &&
                        player->customSkill_Spd->skillEffect == SO_Skill::SkillEffects::spdAttack_Lunge;
    return lunges && Contains(kReplacedByLunge, index) ? kHunterSpeed1 : index;
}

void Controller::FinishAttack(int index) {
    nextAttack = Time::Now() + _creature->attackCD;
    const Ref<Character> hero = IsPlayer() ? Hero() : nullptr;
    // The hero's speed is capped before the attack's own factor is applied, so the product may
    // pass the cap: a speed of 3.2 with a factor of 1.15 plays at 2.8 * 1.15 = 3.22. Other actors
    // start from 1.
    anim->SetFloat("speedAttack", (hero ? Clamp(hero->AttackSpeed(), 0, kTopAttackSpeed) : 1) * attackSpeedMod);
    // An agility of 50 doubles the speed, and from 120 on it stays at 3.4.
    if (hero) anim->SetFloat("speedSkills", 1 + Clamp(hero->Att_Agility() * 0.02f, 0, kTopSkillSpeedBonus));

    if (!attackTrail) return;
    // Blows that go all around keep the trail centred on the actor. For the others it starts
    // beyond the collider's radius.
    const bool allAround = index == kBerserkerStrength1 || (index == kWarriorStrength3 && IsMonster(*this));
    const float radius = _creature->coll ? _creature->coll->Radius() : 0;
    attackTrail->SetLocalPosition({allAround ? 0 : radius + _creature->attackDistance * attackDistanceMod, 0});
    attackTrail->SetLocalAngle(kTrailAngle);
    attackTrail->SetLocalScale(Clamp(_creature->attackRange * rangeMod * 1.5f, 1, 5));
}

void Controller::NoMana() {
    if (!IsPlayer() || !_creature->NetConfirm()) return;
    feedback::Popup(Position2D(), text::ToLower(Localization::Get("UI/Words/NoMP")), colors::kCyan, 1.1f);
}

void Controller::EndHeldSkills() {
    Block(false);
    WizSpecial(false);
    BersRotateAttackLoop(false);
    Necr_AttackSpd_Health(false);
    if (stealth) AlphaOff();
    feedback::Show(wizShield, false);
    // Clearing specPressed also stops UpdateTick from counting towards a dismissal, and the zeroed
    // time makes the next hold start afresh.
    blockWasPressed = specPressed = specTimeDestroyed = false;
    specTimePress = 0;
}

void Controller::DropMagicShield() {
    // In a connected game the shield goes down by way of Attack, which can pass it on to the
    // partner. Hiding it directly would change this machine alone.
    if (Network::IsConnected() && _creature->NetConfirm()) return Attack(kWizardStrength1);
    feedback::Show(wizShield, false);
}

}  // namespace gloam
