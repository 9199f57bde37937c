/*
 * Gives the combat skills one view of a hero or a monster. The constructor looks up the creature,
 * hero, player and brain, and later questions are answered from these: where the hero or his gear
 * is absent, a plain value such as 0 or 1 stands in. A skill typically asks whether stamina
 * suffices, pays, finds enemies among colliders and then applies damage, pushes, effects or a
 * Shot. A Fighter holds references to its body and creature, so it must not outlive them.
 */
#include "game/combat/fighter.h"

#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/coop/custom_network.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "game/player/player_controller.h"
#include "game/world_objects/activate_on_attack.h"
#include "game/world_objects/container.h"
#include "game/world_objects/destroyable_wall.h"

namespace gloam {
namespace {

constexpr float kWindedBelow = 1.5f;
constexpr float kWindedVigour = 0.4f;
constexpr float kZoneBonusPerEnemy = 0.15f;
constexpr float kMonsterWallDamage = 3;

}  // namespace

Fighter::Fighter(Controller& controller)
    : body(controller),
      creature(*controller.GetComponent<Creature>()),
      hero(controller.Hero()),
      player(dynamic_cast<PlayerController*>(&controller)),
      brain(dynamic_cast<AIController*>(&controller)) {}

Shared<SO_Skill> Fighter::LentSpecial() const {
    return player ? player->customSkill_Spec : nullptr;
}

// Offline, or with an entity that is not attached, the answer is false, so effects are still given
// in a game without peers.
bool Fighter::IsRemote() const {
    const Ref<NetEntity> entity = Network::IsConnected() ? creature.Entity() : nullptr;
    return entity && entity->IsAttached() && !entity->IsOwner();
}

bool Fighter::Sees(const Ref<Collider>& thing) const {
    const RayHit first = Physics::Linecast(Position(), thing->Center(), body.obstaclesLayer | body.destrObstaclesLayer);
    // A clear line, or a first hit on the thing itself, counts as seen; another obstacle in front
    // does not.
    return !first || first.collider == thing;
}

bool Fighter::StandsClearAt(Vec2 place) const {
    // Shrinks the tested shape so that merely touching a wall is no overlap: a circle 1 wide is
    // tested with radius 0.49.
    constexpr float kTouching = 0.02f;
    const Ref<Collider> own = creature.GetComponent<Collider>();
    if (!own) return true;
    const Rect bounds = own->Bounds();
    // Keeps the collider's offset from the body: with the body at (0, 0), the collider's middle at
    // (0, 0.5) and place (3, 0), the test is made around (3, 0.5).
    const Vec2 there = bounds.Center() - Position() + place;
    const int layer = creature.Owner()->Layer();
    // A round body is measured round: the box about it would touch a brazier or a wall's corner on the slant that the
    // body itself clears.
    const Colliders met = own.As<CircleCollider>()
                              ? Physics::OverlapCircleAll(there, (bounds.width - kTouching) / 2)
                              : Physics::OverlapBoxAll(there, bounds.Size() - Vec2{kTouching, kTouching});
    // A collider with a moving body is not scenery, and neither is anything within the creature's
    // own object.
    return std::ranges::none_of(met, [&](const Ref<Collider>& other) {
        const Ref<Body> carrier = other->AttachedBody();
        return !other->IsTrigger() && (!carrier || carrier->IsStatic()) &&
               Physics::LayersMeet(layer, other->Owner()->Layer()) && !other->Owner()->IsInside(creature.Owner());
    });
}

Ref<Creature> Fighter::EnemyAt(const Ref<Collider>& collider) const {
    const Ref<Creature> other = collider ? collider->GetComponent<Creature>() : nullptr;
    return other && other->faction != creature.faction ? other : nullptr;
}

float Fighter::BookFactor() const {
    return hero && hero->Shield ? 1 - hero->Shield->DamageDefence : 1;
}

bool Fighter::Suffices(bool enoughStamina) const {
    if (!enoughStamina) body.NoMana();
    return enoughStamina;
}

bool Fighter::IsWinded() const {
    return Stamina() < kWindedBelow;
}

// Stamina 1.4 gives 0.4, and 1.5 gives the full 1.
float Fighter::Vigour() const {
    return IsWinded() ? kWindedVigour : 1;
}

float Fighter::WeaponDamage() const {
    return player && hero ? hero->WeaponDamage() : 0;
}

float Fighter::OffHandArmor() const {
    return hero && hero->Shield ? hero->Shield->Armor : 0;
}

float Fighter::CriticalChance() const {
    return hero ? hero->CriticalChance() : 1;
}

WeaponEffectList Fighter::Enchantments() const {
    return hero && hero->Weapon ? hero->Weapon->effects : WeaponEffectList{};
}

bool Fighter::WeaponHas(WeaponEffects kind) const {
    return hero && hero->Weapon && hero->Weapon->ItemContainsEffect(kind);
}

float Fighter::ZoneFactor(const Colliders& caught) const {
    if (!WeaponHas(WeaponEffects::MeleeZoneMod)) return 1;
    const auto enemies = std::ranges::count_if(caught, [this](const auto& other) { return bool(EnemyAt(other)); });
    // One enemy gives no bonus; three give 1 + 0.15 * 2 = 1.3.
    return 1 + kZoneBonusPerEnemy * static_cast<float>(enemies - 1);
}

float Fighter::ContainerDamage() const {
    // Passed to HasPassiveParam and used only if that returns true; otherwise the 0 would wipe out
    // the damage.
    int factor = 0;
    const bool skilled = hero && hero->HasPassiveParam(PerkKind::params_containers_destrChest, factor);
    return creature.attackDamageContainers * (skilled ? factor : 1);
}

void Fighter::Shove(Creature& victim, float strength) const {
    if (victim.ctrl) victim.ctrl->PushMeFromPoint(Position(), strength);
}

void Fighter::Give(Creature& receiver, const Shared<IEffect>& effect) const {
    if (!IsRemote()) receiver.AddEffect(effect);
}

void Fighter::Stun(Creature& victim) const {
    if (!victim.IsMobOfRank(MobPriority::boss)) Give(victim, creature.stuning);
}

bool Fighter::Break(const Ref<Collider>& container, float damage) const {
    const Ref<Container> target = container->GetComponent<Container>();
    if (target) target->SetDamage(damage, bool(brain), false, creature.Entity());
    // True means that there was a container, not that it broke, so callers know whether to try the
    // collider as a lever.
    return bool(target);
}

bool Fighter::Trip(const Ref<Collider>& lever) const {
    const Ref<ActivateOnAttack> target = lever->GetComponent<ActivateOnAttack>();
    if (target) target->SetDamage(&creature);
    return bool(target);
}

bool Fighter::TripIfSeen(const Ref<Collider>& lever) const {
    return lever->GetComponent<ActivateOnAttack>() && Sees(lever) && Trip(lever);
}

bool Fighter::Dig(const Ref<Collider>& wall) const {
    const Ref<DestroyableWall> target = wall->GetComponent<DestroyableWall>();
    // A monster's blow counts 3 against a wall, a hero's 1.
    if (target) target->SetDamage(brain ? kMonsterWallDamage : 1, Position(), bool(brain));
    return bool(target);
}

Shot Fighter::PlainShot(float damage) const {
    return {.direction = Facing(), .parent = creature.faction, .dmg = damage, .source = &body};
}

Shot Fighter::AimedShot(float damage) const {
    // Starts from the plain shot, so direction, faction, damage and source are set in one place.
    Shot shot = PlainShot(damage);
    shot.stunMod = body.attackStunningMod;
    shot.maxTargets = body.arrowThroughs;
    shot.criticalChance = CriticalChance();
    shot.criticalMod = body.stealthDamageMod;
    shot.effects = Enchantments();
    return shot;
}

Ref<ArrowController> Fighter::Launch(Ref<SceneObject> projectile, Vec2 from, const Shot& shot) const {
    const Ref<ArrowController> arrow =
        CustomNetwork::Instantiate(projectile, from)->GetComponentInChildren<ArrowController>();
    // Init comes before the arrow is returned, so callers add their extras, such as addPushOnHit,
    // to an arrow already set up.
    arrow->Init(shot);
    return arrow;
}

}  // namespace gloam
