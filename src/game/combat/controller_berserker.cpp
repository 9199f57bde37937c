// The berserker's spin, dash and auras.
#include "game/ai/bosses/body_part_get_damage.h"
#include "game/combat/fighter.h"
#include "game/player/player_input_manager.h"
#include "platform/common/scope_exit.h"

namespace gloam {
namespace {

constexpr float kSpinStartPrice = 1.3f;
constexpr float kSpinWindUp = 0.1f;
constexpr float kSpinInterval = 0.3f;
constexpr float kSpinRadius = 1;
constexpr float kSpinPush = 1.5f;
constexpr float kSpentStamina = 0.1f;
constexpr float kDashPrice = 2.2f;
constexpr float kDashSpeed = 35;
constexpr float kArrivalSqrDistance = 0.05f;
constexpr float kTrailLingers = 0.2f;
constexpr float kRemoteTrailSeconds = 0.15f;
constexpr float kZoneBonusPerVictim = 0.15f;

// One turn of the spin. Each collider is tried as an enemy, then as a body part, then as something
// to break, and TripIfSeen() gets only what is left.
void Whirl(const Fighter& me) {
    Controller& body = me.body;
    const Colliders caught = Physics::OverlapCircleAll(me.Position(), kSpinRadius, body.targets);
    const float zone = me.ZoneFactor(caught);
    // With bersStrAtck1 at 4 the factor is 0.3 + 0.2 = 0.5. Unlike the dash, the spin does not add
    // WeaponDamage().
    const float damage = me.Damage() * body.attackDamageMod * (0.3f + 0.05f * body.bersStrAtck1);
    for (const Ref<Collider>& other : caught) {
        if (const Ref<Creature> enemy = me.EnemyAt(other)) {
            me.Shove(*enemy, me.Push(kSpinPush));
            enemy->SetDamage({.dmg = zone * damage,
                              .notPlayerDamage = bool(me.brain),
                              .source = &body,
                              .effects = me.Enchantments()});
        } else if (const auto part = other->GetComponent<BodyPartGetDamage>()) {
            // A body part takes the plain damage, without the zone factor that creatures get.
            part->SetDamage(damage, &body);
        } else if (!me.Break(other, me.creature.attackDamageContainers)) {
            me.TripIfSeen(other);
        }
    }
}

// A remote copy learns of the release only through the replicated animator.
Routine Spin(Fighter me) {
    co_await Seconds(kSpinWindUp);
    while (me.body.anim->GetBool("bersRotateLoop")) {
        Whirl(me);
        // The price falls with the level: 0.8 at level 10. It is taken after the blow, so the turn
        // that uses up the stamina still lands.
        me.Pay(1 - 0.02f * me.body.bersStrAtck1);
        if (!me.Suffices(me.Stamina() > kSpentStamina)) break;
        co_await Seconds(kSpinInterval);
    }
    // Reached by both ways out of the loop, to restore regeneration and speed. The call also stops
    // this very routine, so it has to stay the last step.
    me.body.BersRotateAttackLoop(false);
}

void RunThrough(const Fighter& me, const std::vector<RayHit>& inTheWay, Creature& target) {
    const float level = me.body.bersStrAtck2;
    float zone = 1;
    const auto strike = [&](Creature& victim, float factor, bool strong) {
        victim.SetDamage({.dmg = zone * (me.Damage() * me.body.attackDamageMod + me.WeaponDamage()) * factor,
                          .notPlayerDamage = bool(me.brain),
                          .source = &me.body,
                          .strAttack = strong,
                          .effects = me.Enchantments()});
    };
    for (const RayHit& hit : inTheWay) {
        const Ref<Creature> enemy = me.EnemyAt(hit.collider);
        // The target may lie on the ray too; skipping it here keeps it from being struck twice.
        if (!enemy || enemy == &target) continue;
        strike(*enemy, 0.5f + 0.03f * level, false);
        // Raised after the blow, so it helps the later ones: two victims on the way bring the
        // target's zone factor to 1.3.
        if (me.WeaponHas(WeaponEffects::MeleeZoneMod)) zone += kZoneBonusPerVictim;
    }
    strike(target, 1 + 0.05f * level, true);
}

// The dasher passes through everything, and is solid again however the flight ends.
Routine FlyTo(Fighter me, Ref<Creature> target) {
    const Ref<Collider> shape = me.creature.coll;
    shape->SetEnabled(false);
    const ScopeExit land([shape] {
        if (shape) shape->SetEnabled(true);
    });
    // The target is tested and its position read again in every frame, since it may move or vanish
    // during the flight.
    while (target && SqrDistance(me.Position(), target->Position2D()) > kArrivalSqrDistance) {
        me.body.Owner()->SetPosition(MoveTowards(me.Position(), target->Position2D(), kDashSpeed * Time::Delta()));
        co_await EndOfFrame();
    }
}

Routine Dash(Fighter me, Ref<Creature> target) {
    Controller& body = me.body;
    if (const auto input = Creature::PIM(); input && me.player) input->SetUsableObject({}, me.hero->PlayerID());
    feedback::Show(body.BersMoveToTargetTrail, true);
    const ScopeExit hideTrail([trail = body.BersMoveToTargetTrail] { feedback::Show(trail, false); });
    // Taken before the flight, which changes the position: the ray that finds those in the way
    // needs the old one.
    const Vec2 start = me.Position();
    const Vec2 facing = me.Facing();
    const float distance = Distance(start, target->Position2D());
    feedback::SpawnFor(1, body.rollParticles, start, body.Owner()->Angle());

    co_await FlyTo(me, target);
    // If the target is gone, the dash ends without a blow and without being paid for.
    if (!target) co_return;
    RunThrough(me, Physics::RaycastAll(start, facing, distance, body.targets), *target);
    feedback::SpawnFor(1, body.rollParticles, me.Position(), body.Owner()->Angle());
    me.Pay(kDashPrice);
    // The trail is hidden when the routine ends, so this wait is what keeps it visible a little
    // longer.
    co_await Seconds(kTrailLingers);
}

}  // namespace

void Controller::BersRotateAttackLoop(bool press) {
    // A call that changes nothing is ignored, except a release while rotateAttackCor is still set.
    // That one must pass, because the animator flag may already be off when Spin() calls to clean
    // up.
    if (anim->GetBool("bersRotateLoop") == press && !(rotateAttackCor && !press)) return;
    const Fighter me(*this);
    if (press && !me.Suffices(me.Stamina() > me.Price(kSpinStartPrice))) return;
    // Stamina does not regenerate during the spin; the release sets the usual rate again.
    _creature->SetST_reg(press ? 0 : Fighter::kStaminaRegeneration);
    anim->SetBool("bersRotateLoop", press);
    // StanceSpeed() asks the animator for the spin flag, so this has to follow SetBool().
    speed_mod = StanceSpeed();
    rotateAttackCor.Stop();
    if (press) rotateAttackCor = Start(Spin(me));
}

void Controller::BersMoveToTargetAttack() {
    const Fighter me(*this);
    // A remote copy only shows the trail for a moment; it picks no target, moves nobody and pays
    // nothing. Invoke() finds the method by its name, so the string must follow any renaming of
    // DisableBersTrail().
    if (me.IsRemote()) {
        feedback::Show(BersMoveToTargetTrail, true);
        return Invoke("DisableBersTrail", kRemoteTrailSeconds);
    }
    if (!me.Suffices(me.Stamina() >= me.Price(kDashPrice))) return;
    // A dash still under way is ended first, so that two routines do not move the body at once.
    bersMoveToTargetCoroutine.Stop();

    std::vector<Ref<Creature>> prey;
    for (const Ref<Collider>& other :
         Physics::OverlapCircleAll(Position2D(), 4 * (1 + 0.05f * bersStrAtck2), targets)) {
        if (const Ref<Creature> enemy = me.EnemyAt(other); enemy && me.Sees(enemy->Position2D())) prey.push_back(enemy);
    }
    // One of the visible enemies is picked at random; with none in sight nothing starts and no
    // stamina is spent.
    if (!prey.empty()) bersMoveToTargetCoroutine = Start(Dash(me, Random::Pick(prey)));
}

void Controller::DisableBersTrail() {
    feedback::Show(BersMoveToTargetTrail, false);
}

void Controller::BersSpecFunction(bool press) {
    if (press) anim->SetTrigger("t_berserkSpec");
}

void Controller::CheckBerserkerSpecials(float hpMax) {
    _creature->CheckBerserkerSpecials(hpMax);
}

void Controller::BersSpecAddHP(float hpMax) {
    // With bersSpec3 at 5 and an hpMax of 95 this is 0.1 * 95 = 9.5, rounded up to 10; the chance
    // to double it is then 0.18.
    int health = CeilToInt((0.05f + 0.01f * bersSpec3) * hpMax);
    if (Chance(0.08f + 0.02f * bersSpec3)) health *= 2;
    _creature->SetHP_cur(_creature->HP + health);
    Fighter(*this).Say(Format("+{0}", health), colors::kGreen);
}

}  // namespace gloam
