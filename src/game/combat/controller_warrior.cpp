// The warrior's shield: raised, thrown, and struck on the ground. Archers and monsters share the blast's event.
#include "game/combat/buff.h"
#include "game/combat/fighter.h"
#include "game/coop/custom_network.h"
#include "game/world_objects/container.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kBashRadius = 1.5f;
constexpr float kBashPush = 70;
constexpr float kBlastPush = 0.8f;
constexpr float kBlastStunFactor = 0.35f;

// Damage is a share of the enemy's full health, not of the warrior's attack: at level 10 it is
// 0.01 + 0.05, or 6% of HP_max, with a 30% chance to stun. The push needs a controller, so a
// creature without one is not moved.
void BashEnemy(const Fighter& me, Creature& enemy) {
    const float level = me.body.warStrAtck2;
    enemy.SetDamage({.dmg = (level / 1000 + 0.05f) * enemy.HP_max(), .source = &me.body, .strAttack = true});
    if (Chance(0.2f + 0.01f * level)) me.Stun(enemy);
    if (enemy.ctrl) enemy.ctrl->PushMe(kBashPush);
}

void ShieldBash(const Fighter& me) {
    me.body.PlayBowSFX();
    me.Pay(2);
    feedback::SpawnFor(1, me.body.ExplClouds, me.Position());
    for (const Ref<Collider>& other : Physics::OverlapCircleAll(me.Position(), me.body.explRadius * kBashRadius)) {
        const Ref<Container> container = other->GetComponent<Container>();
        // An enemy that cannot be targeted or seen still takes this branch, so its collider is not
        // tried as a container or a lever.
        if (const Ref<Creature> enemy = me.EnemyAt(other)) {
            if (enemy->lockAsTarget && me.Sees(enemy->Position2D())) BashEnemy(me, *enemy);
        } else if (container && container->canBeDestroyedByTrap && me.Reaches(other)) {
            me.Break(other, me.creature.attackDamageContainers * 0.5f);
        } else {
            me.TripIfSeen(other);
        }
    }
}

// Only the first blast of an animation is paid for and shown; the others are its echoes.
void Blast(const Fighter& me, bool first) {
    // A monster counts as level 0: damage 0.5, the plain radius and a stun chance of 0. An archer
    // at level 10 gets 1.5 times the radius, damage 1 and a 25% chance.
    const float level = me.hero ? me.body.archSpec2 : 0;
    if (first) {
        me.Pay(2);
        if (me.body.ExplClouds) Instantiate(me.body.ExplClouds, me.Position());
    }
    for (const auto& other : Physics::OverlapCircleAll(me.Position(), me.body.explRadius * (1 + 0.05f * level))) {
        const Ref<Creature> enemy = me.EnemyAt(other);
        if (!enemy) continue;
        enemy->stunningMod = first ? kBlastStunFactor : 1;
        enemy->SetDamage({.dmg = 0.5f + 0.05f * level, .source = &me.body, .strAttack = true});
        if (Chance(level / 40)) me.Stun(*enemy);
        me.Shove(*enemy, me.Push(kBlastPush));
    }
}

}  // namespace

void Controller::Block(bool press) {
    anim->SetBool("Block", press);
    const Fighter me(*this);
    if (!me.Is(CharacterClasses::WARRIOR)) return;
    // The order matters: warriorSkill_Special is used as the index, so 0 gives shield_Mirror and 2
    // gives shield_UndeadStun. A value outside the array gives nothing.
    const std::array guards{shield_Mirror, shield_PushOnDamage, shield_UndeadStun};
    const int variant = static_cast<int>(warriorSkill_Special);
    if (press && HasIndex(guards, variant)) me.Give(me.creature, guards[variant]);
    ShieldThrowReturns();
}

void Controller::ShieldThrowReturns() {
    if (!shieldThrowTemp) return;
    shieldThrowTemp->Init(
        {.stunMod = 0, .maxTargets = 0, .criticalChance = 0, .criticalMod = 0, .maxNeighbours = 0, .source = this});
}

void Controller::ShieldThrowGet() {
    if (!shieldThrowTemp) return;
    // The member is emptied before the object is destroyed, so a second call stops at the guard
    // above.
    Network::Destroy(std::exchange(shieldThrowTemp, {})->Owner());
    if (const Ref<Character> hero = Hero(); hero && hero->LeftHandSprite) {
        hero->LeftHandSprite->color = colors::kWhite;
        hero->HideOffHandIfAway();
    }
}

void Controller::ExplosionEvent(int index) {
    const Fighter me(*this);
    if (!me.Suffices(me.Stamina() >= me.Price(1))) return;
    if (me.Is(CharacterClasses::WARRIOR)) return ShieldBash(me);
    // The warrior's bash ignores the index, while archers and monsters use it to tell the first
    // blast from its echoes. Other heroes do nothing here.
    if (!me.hero || me.Is(CharacterClasses::ARCHER)) Blast(me, index == 0);
}

}  // namespace gloam
