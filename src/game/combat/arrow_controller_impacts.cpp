// What a projectile does to what it meets, and what becomes of it.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/body_part_get_damage.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/debuff.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/activate_on_attack.h"
#include "game/world_objects/container.h"
#include "game/world_objects/destroyable_wall.h"
#include "platform/replication/network.h"

namespace gloam {

REFLECT(ArrowController_SpawnOnCollision, ArrowController) {
    FIELDS(spawnObjectOnEnterWall, SpawnedObject, rotationMod);
}

namespace {

constexpr float kPassThroughDamage = 0.8f;
constexpr float kSplashDamage = 0.5f;
constexpr float kBaneDamage = 1.5f;
constexpr float kStrongWallDamage = 1.5f;
// A squared distance, so a jump reaches just under 10 units, and no farther than explRadius.
constexpr float kJumpSqrReach = 99;
constexpr float kSpeedOffWall = 3;
constexpr float kSpeedOffContainer = 1.5f;
constexpr float kSecondsInWall = 6;
constexpr float kSecondsInTarget = 10;
constexpr int kScatterTries = 6;
constexpr float kScatteredMinSeconds = 10;
constexpr float kScatteredMaxSeconds = 15;
constexpr float kImpactClearance = 0.05f;
constexpr float kHatchBackOff = 0.5f;

}  // namespace

// Sorts a contact by the first kind that fits: destroyable wall, obstacle, creature, container,
// lever. The order matters, because one collider may fit several kinds.
void ArrowController::OnTriggerEnter(Ref<Collider> other) {
    if (spent_) return;
    const bool isWall = obstacles.Contains(other->Owner()->Layer());
    if (!inited) {
        // Before the launch there are no hit values to apply, so a wall only gives sparks and
        // other contacts are ignored.
        if (isWall) Spark();
        return;
    }
    const Ref<Controller> shooter = source.AsController();
    // Tested before `isWall`, or a destroyable wall on an obstacle layer would take no damage.
    // With no shooter left, the blow counts as coming from the origin.
    if (const auto wall = other->GetComponent<DestroyableWall>()) {
        wall->SetDamage(strAttack ? kStrongWallDamage : 1, shooter ? shooter->Position2D() : Vec2{}, false);
        return Owner()->SetParent(other->Owner());
    }
    if (isWall) return EnterWallRPC();

    Ref<Creature> creature;
    const auto part = other->GetComponent<BodyPartGetDamage>();
    // A body part may take the damage itself and name the creature it belongs to. If it declines
    // or names none, the creature on the collider itself is tried.
    if (!part || !part->SetDamageFromArrow(dmg, source, creature) || !creature)
        creature = other->GetComponent<Creature>();
    if (creature) return EnterCreatureRPC(creature, other->Owner());

    // StrikesContainer uses the shooter's position without a test, so this check has to stay ahead
    // of it.
    if (!shooter) return;
    if (StrikesContainer(other)) return EnterContainerRPC(other->Owner());
    if (const auto lever = other->GetComponent<ActivateOnAttack>()) lever->SetDamage(shooter->_creature);
}

// A barricade lets through the shots of those who stand right behind it, or of all the others.
bool ArrowController::StrikesContainer(Ref<Collider> other) {
    const Ref<Container> container = other->GetComponent<Container>();
    if (ignoreContainers || !container) return false;
    const float sqrRange = SqrDistance(container->Position2D(), source.AsController()->Position2D());
    // The limit is 1 unit, and 1 squared is still 1. A shooter at 0.5 units (0.25 squared) shoots
    // through the first kind and hits the second; at 2 units (4 squared) it is the reverse.
    if ((container->canBarricadeArch && sqrRange <= 1) || (container->canAntiBarricadeArch && sqrRange >= 1))
        return false;
    // The shot still counts as a strike: it is heard and spends a hit, but EnterContainerRPC deals
    // nothing at zero damage.
    if (container->getDamageOnlyIfClose && sqrRange > 1) dmg = 0;
    return true;
}

void ArrowController::EnterWallRPC() {
    PlayEither(HitWallSound, HitWallSoundAlt);
    Spark();
    // A plain projectile ends its flight in the wall; only those that explode or jump go on below.
    if (!explOnDestr && !findNeighbours) return Stick({}, kSecondsInWall);

    SpendHit();
    // Explode and NextTarget each answer to one kind: an explosive one harms here and finds no
    // next target, a jumping one does the opposite.
    Explode();
    const Ref<Creature> next = NextTarget({});
    // Off a wall it is maxTargets that allows a jump, not maxNeighbours. If the hit brought
    // maxNeighbours to 0, Init turns a returning projectile towards its thrower instead of the
    // target.
    if (next && (maxTargets > 0 || returnToFather))
        return Relaunch(Toward(*next) * kSpeedOffWall, maxTargets, maxNeighbours);
    if (!returnToFather && spawnObjectOnExplosion) Scatter();
    ReturnOrEnd();
}

void ArrowController::EnterCreatureRPC(Ref<Creature> creature, Ref<SceneObject> hitPart) {
    // Allies and immortals are passed through without a sound and without spending a hit.
    if (creature->faction == parent || creature->Immortal) return;
    PlayEither(HitSound, HitSoundAlt);
    Wound(*creature);
    // Spent after the wound but before the branches below, which all judge by what is left.
    SpendHit();

    if (explOnDestr || findNeighbours) {
        SpreadFrom(creature);
    } else if (maxTargets <= 0) {
        const auto boss = creature->ctrl.As<BossAI>();
        // Nothing may stay stuck in such a boss, and a returning projectile must not stick at all.
        if (returnToFather || (boss && boss->NotGetArrows)) {
            ReturnOrEnd();
        } else {
            // Attached to a child of the part that was hit, if it has one, so that it moves along
            // with the body.
            Stick(hitPart->ChildCount() > 0 ? hitPart->Child(0) : hitPart, kSecondsInTarget);
        }
    }
    // Applied after the wound, so the first victim takes the full damage. A plain projectile with
    // 3 targets and 100 damage deals 100, 80 and 64, then sticks.
    if (maxTargets >= 1) dmg *= kPassThroughDamage;
}

void ArrowController::Wound(Creature& victim) {
    // The bonus is one and a half, whatever the flag's name says: 40 damage becomes 60, and the
    // hit also counts as a strong attack.
    const bool bane = IsBaneOf(victim);
    victim.stunningMod = stunMod;
    victim.SetDamage({.dmg = bane ? dmg * kBaneDamage : dmg,
                      .critical = criticalChance * criticalMod,
                      .source = source,
                      .strAttack = strAttack || bane,
                      .arrowSource = this,
                      .effects = effects});
    if (addPushOnHit > 0 && victim.ctrl) victim.ctrl->PushMeFromPoint(Position2D(), addPushOnHit);
    // debuffChance is a percentage, so 25 becomes 0.25. The fixed debuff and the random one are
    // rolled separately, and both may land.
    if (debuff && Chance(debuffChance / 100)) victim.AddEffect(debuff);
    if (!randomDebuffArray.empty() && Chance(debuffChance / 100))
        victim.AddEffect(randomDebuffArray.size() == 1 ? randomDebuffArray[0] : Random::Pick(randomDebuffArray));
}

void ArrowController::SpreadFrom(Ref<Creature> victim) {
    if (findNeighbours && maxNeighbours <= 0) ReturnOrEnd();
    if (explOnDestr) {
        // The victim is left out because Wound has already hurt it. With 100 damage a bystander
        // takes 50, or 75 if the projectile is its bane.
        for (const Ref<Creature>& bystander : EnemiesInRadius(victim)) {
            const float share = kSplashDamage * (IsBaneOf(*bystander) ? kBaneDamage : 1);
            bystander->SetDamage({.dmg = dmg * share, .source = source, .arrowSource = this});
        }
    }
    const Ref<Creature> next = NextTarget(victim);
    // NextTarget finds nothing for an explosive projectile, so only a jumping one is relaunched
    // here.
    if (next && maxNeighbours >= 1) return Relaunch(Toward(*next), maxTargets, maxNeighbours);
    // An explosive projectile with targets left flies on; a jumping one with nobody to jump to
    // turns back or ends.
    if (maxTargets < 1 || findNeighbours) ReturnOrEnd();
}

void ArrowController::EnterContainerRPC(Ref<SceneObject> containerObject) {
    PlayEither(HitContainterSound, HitContainterSoundAlt);
    // A blow of zero damage skips the container but still goes through the steps below.
    if (dmg > 0 && containersDamage >= 1) {
        const bool wrecks = Creature::WeaponEffects_Contains(effects, WeaponEffects::destroyContainers);
        containerObject->GetComponent<Container>()->SetDamage(containersDamage, false, wrecks, Entity());
    }
    SpendHit();
    // While connected it is not attached to the container and stays where it struck.
    if (!explOnDestr && !findNeighbours)
        return Stick(Network::IsConnected() ? nullptr : containerObject, kSecondsInTarget);

    Explode();
    const Ref<Creature> next = NextTarget({});
    // Unlike at a wall, the jumps left decide here, not the targets left.
    if (next && maxNeighbours >= 1) return Relaunch(Toward(*next) * kSpeedOffContainer, maxTargets, maxNeighbours);
    ReturnOrEnd();
}

// Both counts drop whatever was hit, and they may go below zero, so most callers compare them with
// a range. Init alone looks for exactly 0 jumps.
void ArrowController::SpendHit() {
    --maxTargets;
    --maxNeighbours;
}

bool ArrowController::IsBaneOf(const Creature& victim) const {
    return useDoubleDamage && victim.IsMobOfClass(doubleDamage);
}

// The point of impact lies on a wall's very edge, from where every line would count as blocked.
Vec2 ArrowController::BeforeImpact() const {
    return Position2D() - Owner()->Right() * kImpactClearance;
}

std::vector<Ref<Creature>> ArrowController::EnemiesInRadius(Ref<Creature> except) const {
    const Vec2 origin = BeforeImpact();
    // explRadius serves both as the reach of a blast and as the search range for the next jump.
    std::vector<Ref<Creature>> enemies = ComponentsAround<Creature>(Position2D(), explRadius);
    std::erase_if(enemies, [&](const Ref<Creature>& other) {
        // The obstacle test belongs to the controller, so a creature without one is dropped before
        // it is asked.
        return other == except || other->faction == parent || !other->ctrl ||
               other->ctrl->ObstacleToTarget(origin, true);
    });
    return enemies;
}

void ArrowController::Explode() const {
    if (!explOnDestr) return;
    // A blast at a wall or container deals full damage to each enemy in reach, while one at a
    // creature deals its bystanders a share.
    for (const Ref<Creature>& enemy : EnemiesInRadius({})) enemy->SetDamage({.dmg = dmg});
}

Ref<Creature> ArrowController::NextTarget(Ref<Creature> except) const {
    if (explOnDestr) return {};
    Ref<Creature> nearest;
    // Starting at the limit also rules out whatever lies beyond it. Squared distances of 25, 9 and
    // 9 pick the second enemy, since a tie keeps the earlier one.
    float least = kJumpSqrReach;
    for (const Ref<Creature>& enemy : EnemiesInRadius(except)) {
        const float sqrDistance = SqrDistance(enemy->Position2D(), Position2D());
        if (sqrDistance >= least) continue;
        least = sqrDistance;
        nearest = enemy;
    }
    return nearest;
}

void ArrowController::Scatter() const {
    bool blocked = false;
    for (int made = 0; made < spawnObjectsCount && !blocked; ++made) {
        Vec2 point;
        // Draws up to 6 points until one has a clear line from the impact. If the last is blocked
        // too, it is still used, and the outer loop then stops, so a closed-in spot gets one more
        // object and no further ones.
        for (int tries = 0; tries == 0 || (blocked && tries < kScatterTries); ++tries) {
            point = Position2D() + Random::InsideUnitCircle() * spawnObjectsRange;
            blocked = bool(Physics::Linecast(BeforeImpact(), point, obstacles));
        }
        // A lifetime drawn for each object keeps them from all vanishing together.
        const float seconds = Random::Range(kScatteredMinSeconds, kScatteredMaxSeconds);
        feedback::SpawnFor(seconds, spawnObjectOnExplosion, point, spawnObjectOnExplosion->LocalAngle());
    }
}

void ArrowController::Spark() const {
    if (SettingsManager::IsOn(&SettingsManager::vid_otherEffects)) feedback::SpawnFor(1, wallParticles, Position());
}

void ArrowController_SpawnOnCollision::OnTriggerEnter(Ref<Collider> other) {
    const bool bareWall = other->Owner()->HasTag("Wall") && !other->GetComponent<Creature>();
    // Comes before the base handler, which may turn, move or end the projectile, while the
    // hatching needs the place and angle of the impact.
    if (!done && spawnObjectOnEnterWall && (bareWall || other->GetComponent<Container>())) Hatch();
    ArrowController::OnTriggerEnter(other);
}

void ArrowController_SpawnOnCollision::Hatch() {
    // Set even if nothing is made below, so a projectile tries only once.
    done = true;
    // Among connected peers only the owner creates the object, or each peer would add its own.
    if (!SpawnedObject || (Entity() && Entity()->IsAttached() && !Entity()->IsOwner())) return;
    // Steps back along the flight, out of the wall it has just met.
    const Vec2 point = Position2D() - Owner()->Right() * kHatchBackOff;
    const Ref<Mob> monster =
        CustomNetwork::Instantiate(SpawnedObject, point, Owner()->Angle() + rotationMod)->GetComponent<Mob>();
    // The spawned object need not be a monster; anything else is complete at this point.
    if (!monster) return;
    if (monster->cachedBloodParticle) {
        monster->cachedBloodParticle->SetPosition(Position());
        feedback::Replay(monster->cachedBloodParticle);
    }
    const Ref<AIController> brain = monster->GetComponent<AIController>();
    if (!brain || !GameManager::Instance) return;
    GameManager::Instance->AddMob(brain, true);
    // Without a hero to find, the monster keeps the target it has.
    if (const auto hero = GameManager::Instance->Player_Nearest(point)) brain->_target = hero->Owner();
}

}  // namespace gloam
