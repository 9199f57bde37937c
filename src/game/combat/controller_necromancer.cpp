// The necromancer's shots and draining breath. Runes and summons are in controller_summons.cpp.
#include "game/combat/fighter.h"
#include "game/items/so_item_weapon.h"
#include "game/world_objects/destroyable_wall.h"

namespace gloam {
namespace {

constexpr float kMuzzle = 0.5f;
constexpr float kPushPerRingPercent = 0.1f;
constexpr float kBreathInterval = 0.35f;
constexpr float kBreathTickPrice = 0.2f;
constexpr float kBreathReach = 4;
constexpr float kBreathWallDamage = 0.6f;
constexpr float kSatedDamage = 0.6f;
constexpr int kBreakablesLayer = 25;

// Vigour scales the whole sum, while skillBonus raises only the Damage() part and leaves the
// weapon's share alone. With Vigour 1, Damage 100, attackDamageMod 1, a bonus of 0.2 and
// WeaponDamage 30, the shot carries 150.
Shot Spell(const Fighter& me, float skillBonus) {
    Shot shot =
        me.AimedShot(me.Vigour() * (me.Damage() * me.body.attackDamageMod * (1 + skillBonus) + me.WeaponDamage()));
    shot.maxTargets = 1;
    return shot;
}

Ref<ArrowController> Hurl(const Fighter& me, Ref<SceneObject> projectile, const Shot& shot) {
    const Ref<ArrowController> missile = me.Launch(projectile, me.Ahead(kMuzzle), shot);
    missile->addPushOnHit = kPushPerRingPercent * me.PushBonus();
    return missile;
}

void HurlDarkSphere(const Fighter& me) {
    const float level = me.body.necrSpAtck1;
    // Levels 10 and 20 each move on to the next sphere, so necroArrows needs three entries. Level
    // 10 gives sphere 1, a skill bonus of 0.2 and a debuffChance of 8.
    const Ref<SceneObject> sphere = me.body.necroArrows.at(level >= 20 ? 2 : level >= 10 ? 1 : 0);
    Hurl(me, sphere, Spell(me, 0.02f * level))->debuffChance = 3 + 0.5f * level;
}

void HurlSouls(const Fighter& me) {
    const float level = me.body.necrSpAtck3;
    const Shot main = Spell(me, 0.03f * level);
    // Works on a copy of the main shot, so scaling one soul leaves the next untouched. From level
    // 12 a second soul of 65% damage veers up to 0.3 to a random side; from level 25 two souls of
    // 40% replace it, which makes 1.8 times the main damage in all.
    const auto release = [&](float sideways, float damage, float radius) {
        Shot soul = main;
        soul.direction = me.Turned({1, sideways});
        soul.dmg *= damage;
        soul.explRadius = radius;
        Hurl(me, me.body.necroSoul, soul);
    };
    release(0, 1, 1.4f);
    if (level >= 25) {
        release(0.15f, 0.4f, 1);
        release(-0.15f, 0.4f, 1);
    } else if (level >= 12) {
        release(3 * Random::Range(-0.1f, 0.1f), 0.65f, 1.3f);
    }
}

void Drain(const Fighter& me, Creature& victim, float intensity) {
    const float level = me.body.necrSpAtck2;
    const float power = me.Damage() + 0.35f * me.WeaponDamage() - (me.hero ? 0.25f * me.hero->Att_Strength() : 0);
    const float damage = power * me.body.attackDamageMod * (1 + 0.025f * level) * intensity;
    // A caster at full HP deals 60% of the damage, without enchantments, healing or shove. With
    // power 100, attackDamageMod 1, level 10 and intensity 0.3 the damage is 37.5, or 22.5 at full
    // HP; below it 6%, here 2.25, is the healing before UnlessLifeIsScarce scales it.
    if (me.creature.HP >= me.creature.HP_max())
        return victim.SetDamage({.dmg = damage * kSatedDamage, .source = &me.body});

    victim.SetDamage({.dmg = damage, .source = &me.body, .effects = me.Enchantments()});
    me.creature.AddHP(damage * (0.01f + 0.005f * level) * UnlessLifeIsScarce(1, 0.25f));
    if (me.PushBonus() > 0) me.Shove(victim, 0.01f * me.PushBonus());
}

// What blocks the line of sight to its own middle can still be worn down.
void WearDown(const Fighter& me, const Ref<Collider>& obstacle) {
    if (const auto wall = obstacle->GetComponent<DestroyableWall>())
        return wall->SetDamage(kBreathWallDamage, me.Position(), false);
    // The distance is squared, so breakables wear down only within about 1.41, although the ray
    // reaches 4.
    if (obstacle->Owner()->Layer() == kBreakablesLayer && SqrDistance(obstacle->Position2D(), me.Position()) <= 2)
        me.Break(obstacle, me.creature.attackDamageContainers);
}

// The breath bites deeper with every victim that it finds.
void Breathe(const Fighter& me, float& intensity) {
    for (const RayHit& hit : Physics::RaycastAll(me.Position(), me.Facing(), kBreathReach, me.body.targets)) {
        if (!hit || me.TripIfSeen(hit.collider)) continue;
        if (!me.Sees(hit.collider->Center())) {
            WearDown(me, hit.collider);
        } else if (const Ref<Creature> enemy = me.EnemyAt(hit.collider)) {
            Drain(me, *enemy, intensity);
            // The caller keeps the value between ticks, so it grows through one whole breath. From
            // 0.3, five victims bring it to 1.05, five more to 1.45, and then it climbs by 0.03
            // with no upper limit.
            intensity += intensity < 1 ? 0.15f : intensity < 1.4f ? 0.08f : 0.03f;
        } else {
            me.Break(hit.collider, me.creature.attackDamageContainers);
        }
    }
}

}  // namespace

void Controller::Necr_SpeedShot() {
    if (!controlled) return;
    const Fighter me(*this);
    if (NecroSPD == NecromSkillSpeed::necrSpdDarkSphere) HurlDarkSphere(me);
    if (NecroSPD == NecromSkillSpeed::necrSpdSoul) HurlSouls(me);
    me.Spend(me.SpellPrice(1));
}

void Controller::Necr_AttackSpd_Health(bool press) {
    if (press == necrBreathActive) return;
    const Fighter me(*this);
    // The breath frees its caster at every tick, so it must not begin during a stun.
    const bool breathes = press && staing != 0 && !_lockAttacks && me.Stamina() >= me.Price(kBreathTickPrice);
    // The fire must be showing before the routine starts, because the routine's loop runs only
    // while necroFire is active.
    feedback::Show(necroFire, breathes);
    anim->SetBool("WizSpecial", breathes);
    // A refused press ends here: the fire is hidden again, and nothing has been paid or started.
    if (breathes == necrBreathActive) return;

    necrBreathActive = breathes;
    speed_mod = StanceSpeed();
    _creature->SetST_reg(breathes ? 0 : Fighter::kStaminaRegeneration);
    _necroHealCoroutine.Stop();
    if (!breathes) return;
    me.Pay(0.4f);
    _necroHealCoroutine = Start(NecroHealCoroutine(kBreathInterval));
}

Routine Controller::NecroHealCoroutine(float cooldown) {
    const Fighter me(*this);
    // A SpeedAttack of 0.6 shortens 0.35 seconds to 0.28. At 3 or more the cooldown is no longer
    // positive and the loop below does not run.
    if (me.hero && me.hero->Weapon) cooldown *= 1 - me.hero->Weapon->SpeedAttack() / 3;
    float intensity = 0.3f;
    while (cooldown > 0 && necroFire && necroFire->ActiveSelf() && me.Suffices(_creature->HP > 0)) {
        me.Pay(kBreathTickPrice);
        Staing(1);
        Breathe(me, intensity);
        feedback::PlayAt(_creature->FireCoroutineSound, Position2D());
        co_await Seconds(cooldown);
        if (!me.Suffices(me.Stamina() >= me.Price(kBreathTickPrice))) break;
    }
    // Clears necrBreathActive and restores stamina regeneration when the breath runs out by
    // itself; otherwise the next press would be ignored as a repeat.
    Necr_AttackSpd_Health(false);
}

}  // namespace gloam
