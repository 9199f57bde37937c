// What a brain does to a target that it can see. Its skills are tried in a fixed order, once in a physics step, so
// every chance below is one per step.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/combat/range_trigger.h"
#include "game/core/draws.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/world/npc.h"
#include "platform/animation/animator.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

using enum AIBehavior;

constexpr float kSqrSecondLookRange = 9;  // from this far it keeps looking for someone nearer
constexpr int kAttackVariants = 4;

constexpr float kMercyMargin = 5;
constexpr float kReclaimRadius = 8;
constexpr float kTruceRadius = 15;

constexpr float kSqrCastRange = 15;
constexpr float kCastChance = 0.01f;
constexpr float kSpellRadius = 6;

constexpr float kStrikeTolerance = 30;
constexpr float kShotTolerance = 2;
constexpr float kTurretTolerance = 20;

// Where the target has to stand for a skill, and the chance that it is then used.
struct Opening {
    float angle;
    float sqrNearest, sqrFarthest;
    float chance;

    bool Holds(float toTarget, float sqrDistance) const {
        // Both distance bounds are exclusive, and all distances are squared.
        return toTarget < angle && sqrDistance > sqrNearest && sqrDistance < sqrFarthest;
    }
};
constexpr Opening kBreath{.angle = 35, .sqrNearest = -kInfinity, .sqrFarthest = 8, .chance = 0.1f};
constexpr Opening kLeap{.angle = 20, .sqrNearest = 2, .sqrFarthest = 10, .chance = 0.1f};
constexpr float kBreathRestSeconds = 10;
constexpr float kLeapLength = 2;
constexpr float kChargeTolerance = 10;
constexpr float kChargeChance = 0.05f;

constexpr float kSqrBrawlerShootsFrom = 4;
constexpr float kBrawlerHoldsFireChance = 0.8f;
constexpr float kSqrShotBeyondSenses = 16;
constexpr float kTripleShotChance = 0.65f;
constexpr float kVolleyChance = 0.35f;
constexpr float kStrongAttackChance = 0.2f;
constexpr float kPikeChance = 0.5f;

constexpr float kSqrAreaFireRange = 2.7f;
constexpr float kAreaFireChance = 0.03f;
constexpr float kAreaFireNeedsHealth = 5;
constexpr float kAreaFireRests = 3;
constexpr float kSummonChance = 0.1f;
constexpr float kShieldBeyondArm = 1.8f;  // times the attack distance
constexpr float kReachIntoRange = 0.6f;   // of the blow's radius
constexpr float kRaiseShieldChance = 0.1f;
constexpr float kDropShieldChance = 0.05f;
constexpr float kSqrPrimingRange = 3;

// Takes back the goods and the coins, then clears away whatever lies on the drop layer within 8
// units, whoever dropped it. SpareHero calls AnnounceTruce next, which reads the same item list to
// tell whether there was anything to return.
void ReclaimGoods(NPC& owner, Character& thief) {
    thief.RemoveFromInventory(owner.itsMyItemsList);
    GameManager::Instance->AddMoney(-owner.itsMyCoins, true, false);
    owner.atFight = false;
    const Vec2 here = owner.Position2D();
    for (const Ref<Collider>& drop : Physics::OverlapCircleAll(here, kReclaimRadius, LayerMask::Named({"DropParent"})))
        drop->Owner()->SetActive(false);
    for (const Ref<Mob>& guard : ComponentsAround<Mob>(here, kTruceRadius, LayerMask::Named({"Mobs"}))) {
        if (guard->faction == c::Factions::Human) guard->lockAsTarget = true;
    }
}

// A wounded victor only gives a warning. The message about returned goods, and the end of a
// trader's angry prices, need full health and a list of goods that is not empty; otherwise an
// unhurt victor says nothing.
void AnnounceTruce(Creature& victor) {
    const Ref<NPC> npc = Ref<Creature>(&victor).As<NPC>();
    const std::string name = Localize("Bestiary/NPCs/Trader");
    if (victor.HP_persent() < 100) {
        GameManager::Instance->ShowPenMessage(GameManager::PenMessages::heWillRememberIt, name);
    } else if (npc && !npc->itsMyItemsList.empty()) {
        if (npc->Type == NPC::NPC_Type::Trader) npc->Trader_AngryPrices(false);
        GameManager::Instance->ShowPenMessage(GameManager::PenMessages::heGotItemsBack, name);
    }
}

}  // namespace

void AIController::AI(float sqrDistance) {
    if (!oncePerUpdateAI || !_target) return;
    // A creature that follows someone keeps the distance its caller passed in.
    if (!followTarget) sqrDistance = SqrDistanceTo(_target);
    if (Has(NOT_PLAYER_KILLER) && SpareHero()) return;

    const Ref<Creature> enemy = targetCreature_.In(*_target);
    // No return here: farther than 3 units UpdateTarget may still find someone else, and CanAct
    // ends the pass if there is no target by then.
    if (enemy && enemy->faction == _creature->faction) _target = {};
    if (sqrDistance > pursuitDistance * pursuitDistance) {
        _target = {};
        return anim->SetBool("Move", false);
    }
    if (sqrDistance > kSqrSecondLookRange) UpdateTarget();
    if (!CanAct() || escapeFromFloor) return;

    const Ref<Mob> mob = _creature->AsMob();
    const bool skilled = mob && mob->mobPriority != MobPriority::normal;
    // Anything but a mob above normal rank keeps variant 0, the first attack of each group. One
    // draw serves both the shot and the blow of this pass.
    const int variant = skilled ? Random::Range(0, kAttackVariants) : 0;
    const float angle = AngleTo(_target->Position2D());
    // A cast comes before the turning because it needs no aim; breath and charge come after it,
    // and either one ends the pass.
    if (StartCast(sqrDistance) || IsStillTurning(angle)) return;
    if (StartBreath(angle, sqrDistance) || StartCharge(angle, sqrDistance)) return;
    // Unlike those, a leap does not end the pass, so a shot or a blow may still be chosen in the
    // same step.
    StartLeap(angle, sqrDistance);
    if (IsShooter() && !continusAttack) {
        // A shooter that cannot walk reaches about 1.4 times as far: a target 8 units off counts
        // as 64 / 2 = 32, inside the limit of 41 that a sense radius of 5 gives.
        if (speed_move == 0) sqrDistance /= 2;
        if (ShootOrRetreat(variant, angle, sqrDistance)) return;
    }

    // Most monsters have none of these, and whether one can still act is asked again below either way.
    if (Has(CONTINUS_FIRE_COROUTINE) && CanAct() && SkillIsReady()) UseContinusAttack(angle, sqrDistance);
    if (Has(FIRE_ON_DISTANCE) && CanAct()) StartAreaFire(sqrDistance);
    if (Has(SPAWN_AT_FIGHT) && CanAct() && Chance(kSummonChance) && Time::Now() > spawnNext) Summon();
    if (!CanAct()) return;
    if (Has(COMBAT_MELEE) || Has(STRENGTH_ATTACK) || Has(USE_SHIELD) || Has(COMBAT_PIKEMAN))
        FightHandToHand(variant, sqrDistance);
    PrimeExplosion(sqrDistance);
    // Reached only by a pass that went through the whole list; the early returns above leave the
    // step's choice open.
    oncePerUpdateAI = false;
}

bool AIController::SpareHero() {
    const Ref<Character> hero = _target->GetComponent<Character>();
    // With 100 health at most and a threshold of 15 percent, the fight goes on while 15 <= HP - 5,
    // so the hero is spared once he has less than 20.
    if (!hero || notPlayerKiller_HP * 0.01 * hero->HP_max() <= double{hero->HP} - kMercyMargin) return false;
    // From now on heroes of this faction count as its own side, and AI drops a target of the same
    // faction.
    _creature->faction = c::Factions::Human;
    if (const Ref<NPC> npc = _creature.As<NPC>()) ReclaimGoods(*npc, *hero);
    _target = {};
    anim->SetBool("stun", false);
    AnnounceTruce(*_creature);
    return true;
}

// Starts only the animation; MagicEvent picks the spell and its receivers. `spawnNext` is shared
// with the summons, so a cast also delays the next of those.
bool AIController::StartCast(float sqrDistance) {
    const bool caster = Has(USE_MAGIC_BUFF) || Has(USE_MAGIC_DEBUFF);
    if (!caster || sqrDistance >= kSqrCastRange || Time::Now() <= spawnNext || !Chance(kCastChance)) return false;
    anim->SetTrigger("WizHeal");
    spawnNext = Time::Now() + spawnTimeOffset;
    return true;
}

void AIController::MagicEvent() {
    // With both flags and both lists filled, a coin toss decides; with no debuffs to cast, a buff
    // is certain.
    const bool blesses = Has(USE_MAGIC_BUFF) && !MagicBuffsList.empty() && (Chance(0.5f) || MagicDebuffsList.empty());
    if (!blesses && (!Has(USE_MAGIC_DEBUFF) || MagicDebuffsList.empty())) return;
    const Shared<IEffect> spell =
        blesses ? Shared<IEffect>(PickOne(MagicBuffsList)) : Shared<IEffect>(PickOne(MagicDebuffsList));
    for (const Ref<Creature>& other : ComponentsAround<Creature>(Position2D(), kSpellRadius, targets)) {
        const bool ally = other->faction == _creature->faction;
        // One comparison covers both cases: a buff goes to the caster's own side, a debuff to
        // everyone else. A wall or anything breakable in between keeps the spell off.
        if (ally == blesses && !IsBlocked(other->Position2D())) other->AddEffect(spell);
    }
}

// True ends the pass. A body that can walk waits until it is aimed and `nextAttack` has passed, so
// the skills tried later wait as well. One that cannot walk goes on while it turns, once within 20
// degrees: at 15 degrees a fixed shooter proceeds, where a walking one would still wait.
bool AIController::IsStillTurning(float angle) {
    const float tolerance = Has(COMBAT_DISTANCE) ? kShotTolerance : kStrikeTolerance;
    if (angle <= tolerance && Time::Now() >= nextAttack) return false;
    // An agent turns only while it walks, so one that has arrived would never take aim.
    if (_ai && _ai->ReachedEndOfPath()) LetAgentTurn(false);
    Rotate(_target->Position2D() - Position2D());
    return (angle > kTurretTolerance || speed_move != 0) && !Has(ATTACK_ANY_DIRECTION);
}

bool AIController::StartBreath(float angle, float sqrDistance) {
    if (!Has(AIExtraBehavior::FIRE_BREATH) || !kBreath.Holds(angle, sqrDistance)) return false;
    if (!SkillIsReady() || !Chance(kBreath.chance)) return false;
    Staing(0);
    // The rest is common to all that ask SkillIsReady, so a breath also holds back the charge, the
    // leap, the beam and the strong attacks.
    RestSkills(kBreathRestSeconds);
    anim->SetTrigger("WizSpecial");
    return true;
}

bool AIController::StartCharge(float angle, float sqrDistance) {
    if (!Has(RUN_ATTACK) || angle >= kChargeTolerance || sqrDistance <= RA_distance) return false;
    if (!SkillIsReady() || !Chance(kChargeChance)) return false;
    RunAttack();
    return true;
}

void AIController::StartLeap(float angle, float sqrDistance) {
    if (!Has(COMBAT_4LEG_JUMP) || !kLeap.Holds(angle, sqrDistance) || !SkillIsReady() || !Chance(kLeap.chance)) return;
    // The body may be almost 20 degrees off the target, so a clear line to the target does not
    // prove that the way straight ahead is clear.
    if (IsBlocked(_target->Position2D()) || IsBlocked(Ahead(kLeapLength))) return;
    anim->SetTrigger("4leg_jump");
    spawnNext = Time::Now() + spawnTimeOffset;
}

// Arrows count only for COMBAT_DISTANCE. With `arrowsLimit` at 1 and COMBAT_DISTANCE_LIMIT set,
// one ordinary shot ends that kind of shooting, and a creature with none of the other flags here
// is left with its other attacks.
bool AIController::IsShooter() const {
    return (Has(COMBAT_DISTANCE) && arrowsLimit > 0) || Has(MULTIARCH_HUNTER) || Has(MULTIARCH) ||
           Has(STRENGTH_DISTANCE);
}

// True when it retreats.
bool AIController::ShootOrRetreat(int variant, float angle, float sqrDistance) {
    const bool brawler = Has(COMBAT_MELEE);
    // A creature that can also strike never shoots from within 2 units, and beyond that goes on in
    // only about one step in five.
    if (brawler && (sqrDistance < kSqrBrawlerShootsFrom || Chance(kBrawlerHoldsFireChance))) return false;
    const float sqrSenses = trigger->radius() * trigger->radius();
    // A sense radius of 5 allows 25 + 16 = 41, about 6.4 units.
    if (IsWalledOff(_target->Position2D()) || sqrDistance >= sqrSenses + kSqrShotBeyondSenses) return false;
    if ((brawler && sqrDistance >= sqrSenses) || staing <= 0)
        return CheckArcherTactics(_target->Position2D(), sqrDistance, angle);
    Shoot(variant);
    // After a shot the pass goes on, so hand-to-hand fighting is still considered.
    return false;
}

void AIController::Shoot(int variant) {
    feedback::PlayAt(_creature->BowSound, Position2D());
    if (Has(MULTIARCH) && Chance(kTripleShotChance) && SkillIsReady()) {
        multiArch = 3;
        anim->SetTrigger("ArchStr");
        return RestSkills(useSkillCD);
    }
    // Undoes the 3 of an earlier triple shot, which would otherwise carry over to the attacks
    // below.
    multiArch = 1;
    if (Has(MULTIARCH_HUNTER) && SkillIsReady()) {
        // While skills are ready a failed draw looses nothing, not even an ordinary arrow; the
        // branches below are for when skills rest or the flag is absent.
        if (!Chance(kVolleyChance)) return;
        Attack(attack::kHunterStrength2);
        RestSkills(useSkillCD);
    } else if (Has(STRENGTH_DISTANCE) && Chance(kStrongAttackChance) && SkillIsReady()) {
        Attack(attack::kArcherStrength1 + variant);
        RestSkills(useSkillCD);
    } else if (Time::Now() > nextAttack) {
        Attack(attack::kArcherSpeed1 + variant);
        // Only ordinary shots use up arrows; the strong ones above do not.
        if (Has(COMBAT_DISTANCE_LIMIT)) --arrowsLimit;
    }
}

void AIController::StartAreaFire(float sqrDistance) {
    if (sqrDistance > kSqrAreaFireRange || fireEffect || !Chance(kAreaFireChance)) return;
    if (!SkillIsReady() || _creature->HP < kAreaFireNeedsHealth) return;
    Start(AreaFireCoroutine());
    // Counted from the start of the fire, which itself lasts one `useSkillCD`: at 1.5 the skills
    // rest 4.5 seconds, 3 of them after the flames end.
    RestSkills(kAreaFireRests * useSkillCD);
}

void AIController::FightHandToHand(int variant, float sqrDistance) {
    if (Has(USE_SHIELD) && sqrDistance > kShieldBeyondArm * _creature->attackDistance) WorkShield();
    const float reach = BodyRadius() + _creature->attackDistance + kReachIntoRange * _creature->attackRange;
    // A body radius of 0.5, an attack distance of 1 and an attack range of 0.5 give a reach of 0.5
    // + 1 + 0.3 = 1.8, so the blow needs a squared distance of at most 3.24.
    if (sqrDistance > reach * reach) return;

    if (Chance(kDropShieldChance) || (Time::Now() > shieldDownNext && IsBlocking())) LowerShield();
    // The order sets the odds. With all three flags and skills ready, a strong attack comes in 20
    // percent of steps, a pike thrust in half of the rest, 40 percent, and a plain blow in the
    // last 40. A pikeman without COMBAT_MELEE does nothing when his draw fails.
    if (Has(STRENGTH_ATTACK) && Chance(kStrongAttackChance) && SkillIsReady()) {
        Attack(attack::kWarriorStrength1 + variant);
        RestSkills(useSkillCD);
    } else if (Has(COMBAT_PIKEMAN) && Chance(kPikeChance)) {
        Attack(attack::kHunterSpeed1);
    } else if (Has(COMBAT_MELEE)) {
        Attack(attack::kWarriorSpeed1 + variant);
    }
}

void AIController::WorkShield() {
    if (!IsBlocking() && Time::Now() > shieldCD && Chance(kRaiseShieldChance)) {
        Block(true);
        shieldDownNext = Time::Now() + Random::Range(2.8f, 4.5f);
    } else if (Time::Now() > shieldDownNext && IsBlocking()) {
        LowerShield();
    }
}

// Each lowering starts the rest anew, so the shield stays down for at least 3 seconds.
void AIController::LowerShield() {
    Block(false);
    shieldCD = Time::Now() + Random::Range(3.f, 6.f);
}

// Only tells the animator, within about 1.7 units, and never takes it back here. Exactly half
// health is not yet desperate: 50 of 100 does not count, 49 does.
void AIController::PrimeExplosion(float sqrDistance) {
    if (sqrDistance > kSqrPrimingRange) return;
    const bool desperate = Has(EXPLOSION_ON_HALF_HP) && _creature->HP < _creature->HP_max() / 2;
    if (desperate || Has(EXPLORATION_ON_DISTANCE)) anim->SetBool("tryExpl", true);
}

}  // namespace gloam
