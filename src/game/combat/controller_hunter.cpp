// The hunter's lunge and specials: the dash, the fan of knives and the sign.
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/combat/fighter.h"
#include "game/world_objects/container.h"

namespace gloam {
namespace {

constexpr float kLungeReach = 2.3f;
constexpr float kLungePush = 0.75f;
constexpr float kShortestDash = 0.5f;
constexpr float kKnifeSlashRadius = 1.2f;
constexpr float kSignPrice = 2;
constexpr int kLevelsPerKnifeFan = 5;

// Forward and to the left. Each entry off the middle line stands for a pair, the right one first.
const std::array<std::vector<Vec2>, 5> kKnifeFans{{
    {{1, 0}, {1, 1 / 3.f}},
    {{1, 0}, {1, 1 / 3.f}, {-1, 0.5f}},
    {{1, 0}, {1, 1 / 3.f}, {-1, 1.5f}, {-1, 0.5f}},
    {{1, 0}, {1, 1 / 3.f}, {0, 1}, {1, 1}, {-1, 0.5f}},
    {{1, 0}, {0, 1}, {1, 1}, {1, 0.5f}, {-1, 1.5f}, {-1, 0.5f}},
}};

// The health added is exact while the message rounds it up, so 2.3 is shown as +3.
void Heal(const Fighter& me, float health) {
    me.creature.SetHP_cur(me.creature.HP + health);
    me.Say(Format("+{0}", CeilToInt(health)), colors::kGreen);
}

// One enemy caught by the lunge. The heal for a kill compares the damage with the victim's health,
// so it has to come before SetDamage().
void Impale(const Fighter& me, Creature& victim) {
    Controller& body = me.body;
    victim.stunningMod = body.attackStunningMod;
    if (me.brain) {
        if (me.brain->Has(AIBehavior::POISON_ATTACK) && body.AttackDebuff) victim.AddPoison(body.AttackDebuff);
        if (me.brain->Has(AIBehavior::VAMPIRE) && me.creature.HP < me.creature.HP_max()) Heal(me, me.Damage() * 0.5f);
    }
    const float damage = me.Damage() * body.attackDamageMod + me.WeaponDamage();
    const bool lucky = Chance(0.7f + 0.01f * body.huntSpAtck2);
    const bool feeds = me.Is(CharacterClasses::HUNTER) && body.hunterSkill_Speed == HunterSkillsSpeed::huntAtckBlood;
    // With huntSpAtck2 at 5, a kill feeds the hunter with a chance of 0.75. A victim of 40 maximum
    // health then gives 40 * 0.25 = 10, before the factor of UnlessLifeIsScarce().
    if (feeds && lucky && damage >= victim.HP)
        Heal(me, victim.HP_max() * (0.2f + 0.01f * body.huntSpAtck2) * UnlessLifeIsScarce(1, 0.25f));
    if (body.stunAttack) me.Stun(victim);
    victim.SetDamage({.dmg = damage, .critical = me.CriticalChance(), .source = &body, .effects = me.Enchantments()});
    me.Shove(victim, me.Push(kLungePush));
}

void Pierce(const Fighter& me, const RayHit& hit) {
    const Ref<Collider>& other = hit.collider;
    const Ref<Container> container = other->GetComponent<Container>();
    // An enemy ends the chain even when it is out of sight, so it is not tried as a container or
    // anything else.
    if (const Ref<Creature> enemy = me.EnemyAt(other)) {
        if (me.Sees(other->Center())) Impale(me, *enemy);
    } else if (container && me.Reaches(other)) {
        feedback::SpawnFor(1, container->DamageParticles, hit.point);
        container->SetDamage(me.ContainerDamage(), bool(me.brain), me.WeaponHas(WeaponEffects::destroyContainers),
                             me.creature.Entity());
    } else if (!me.TripIfSeen(other)) {
        me.Dig(other);
    }
}

// At level 5 the circle has a radius of 1.25 and an enemy in it takes 1 damage. Neither the
// attacker's Damage() nor the weapon's plays a part.
void LandingBlow(const Fighter& me, float level) {
    for (const Ref<Collider>& other : Physics::OverlapCircleAll(me.Position(), 1 + 0.05f * level)) {
        const Ref<Container> container = other->GetComponent<Container>();
        if (const Ref<Creature> enemy = me.EnemyAt(other)) {
            // The distance limit for containers stays at 1 however far the level widens the
            // circle.
            enemy->SetDamage({.dmg = 0.5f + 0.1f * level, .source = &me.body});
        } else if (container && container->canBeDestroyedByTrap &&
                   SqrDistance(other->Position2D(), me.Position()) < 1) {
            me.Break(other, me.creature.attackDamageContainers);
        } else {
            me.TripIfSeen(other);
        }
    }
}

}  // namespace

void Controller::HunterAttack() {
    const Fighter me(*this);
    feedback::PlayNearby(_creature->HitSound);
    me.Pay(0.5f);
    // An attackDistance of 1.5 with a modifier of 1 gives a reach of 3.45.
    const float reach = _creature->attackDistance * kLungeReach * attackDistanceMod;
    for (const RayHit& hit : Physics::RaycastAll(Position2D(), me.Facing(), reach, targets)) {
        if (hit) Guarded([&] { Pierce(me, hit); });
    }
    CheckWallSparks();
}

void Controller::HunterSpecial(bool press) {
    constexpr std::array kTriggers{"BackRoll", "knives360", "hunterSpec"};
    const int variant = static_cast<int>(hunterSkill_Special);
    // The skill's value is the index into the triggers, so their order must follow that of the
    // enumeration. A value outside the array does nothing.
    if (press && HasIndex(kTriggers, variant)) anim->SetTrigger(kTriggers[variant]);
}

// Also serves BackRollEvent(), which sends a hunter here. The landing blow follows even if the
// dash was blocked, from where the hunter stands.
void Controller::FrontRollEvent(float speed) {
    const Fighter me(*this);
    if (speed == 0 || !me.Suffices(me.Stamina() >= me.Price(1))) return;
    feedback::SpawnFor(2, rollParticles, Position());

    float distance = (1 + 0.06f * huntSpec1) * speed;
    if (target) {
        // The dash does not pass its target: a distance of 3 towards one 2 away becomes 2. A dash
        // shorter than 0.5 is raised to 0.5 without looking at the target's distance.
        distance =
            distance < kShortestDash ? kShortestDash : std::min(distance, Distance(Position2D(), target->Position2D()));
    }
    // The ray is thin: beside a corner, or over a brazier against a wall, it would set the hunter down wedged where
    // he cannot move, so a landing that his body does not fit is blocked as well.
    if (!Physics::Raycast(Position2D(), me.Facing(), distance, obstaclesLayer) &&
        me.StandsClearAt(me.Ahead(distance))) {
        // Paid only when the hunter really moves.
        me.Pay(1);
        Owner()->SetPosition2D(me.Ahead(distance));
    }
    feedback::SpawnFor(0.5f, rollParticles, Position());
    LandingBlow(me, huntSpec1);
}

void Controller::ThrowKnives() {
    if (!controlled) return;
    const Fighter me(*this);
    me.Pay(1);
    // The knife's share of the damage is 0.5 at level 0 and reaches the whole at huntSpec2 10.
    Shot shot = me.PlainShot(me.Damage() * (0.5f + 0.05f * huntSpec2));
    const Vec2 origin = Position2D();
    for (const Ref<Collider>& other : Physics::OverlapCircleAll(origin, kKnifeSlashRadius)) {
        // Enemies this close are cut at once, whether or not a knife flies their way.
        if (const Ref<Creature> enemy = me.EnemyAt(other)) enemy->SetDamage({.dmg = shot.dmg, .source = this});
    }
    const auto throwKnife = [&](float forward, float left) {
        shot.direction = me.Turned({forward, left});
        me.Launch(arrowGoKnive, origin, shot);
    };
    // Each five levels bring the next fan: level 12 gives 2.4, rounded down to index 2. The clamp
    // keeps levels of 25 and more on the last fan, where the index would otherwise leave the
    // array.
    for (const Vec2 way : kKnifeFans[Clamp(FloorToInt(huntSpec2 / kLevelsPerKnifeFan), 0, Count(kKnifeFans) - 1)]) {
        // An entry on the middle line is its own mirror image and is thrown once. The first fan so
        // has 3 knives and the last 11.
        if (way.y != 0) throwKnife(way.x, -way.y);
        throwKnife(way.x, way.y);
    }
}

void Controller::HunterSign() {
    const Fighter me(*this);
    if (me.IsRemote()) return;
    // The necromancer shares this event and leaves before the hunter's sign is touched.
    if (me.Is(CharacterClasses::NECROM)) return Necr_StrAttack_RUNES();

    // The level's bonus goes onto a copy; added to hunterSignDebuff itself, it would pile up with
    // every sign.
    const Shared<Debuff> sign = hunterSignDebuff->Copy();
    sign->value += 0.03f * huntSpec3;
    for (const Ref<Collider>& other : Physics::OverlapCircleAll(Position2D(), (1 + 0.1f * huntSpec3) * 3)) {
        // Asked again for each enemy, as every mark is paid for separately. Any stamina above zero
        // is enough for one more.
        if (me.Stamina() <= 0) return;
        const Ref<Creature> enemy = me.EnemyAt(other);
        // An enemy that already bears the sign is passed over and costs nothing.
        if (!enemy || enemy->BuffsContains(sign, true) || !me.Sees(enemy->Position2D())) continue;
        me.Spend(kSignPrice);
        enemy->AddEffect(sign);
        feedback::AttachFor(sign->time, hunterSignParticles, enemy->Owner());
    }
}

}  // namespace gloam
