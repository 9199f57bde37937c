/*
 * Holds what the traps share: the hit on containers and the tower's rule for damage to creatures.
 */
#include "game/world_objects/trap_object.h"

#include "game/actors/creature.h"
#include "game/core/c.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/container.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"

namespace gloam {
namespace {

constexpr float kEmpoweredFactor = 3;

}  // namespace

REFLECT(TrapObject, Component) {
    FIELDS(TrapID, TrapIcon);
}

void TrapObject::DamageContainer(Ref<Collider> collider, float damage) {
    const Ref<Container> container = collider->GetComponent<Container>();
    if (container && container->canBeDestroyedByTrap) container->SetDamage(damage, true, false, {});
}

bool TrapObject::AreEmpowered() {
    return TowerMod::isActive(TowerMod::ModTypes::TrapsPower);
}

// An empty result differs from 0: it tells the caller to leave the victim alone altogether. With
// the modifier active, 5 becomes 15 for a Human victim and nothing for another faction.
std::optional<float> TrapObject::WithTowerRule(const Creature& victim, float damage) {
    if (!AreEmpowered()) return damage;
    if (victim.faction != c::Factions::Human) return std::nullopt;
    return damage * kEmpoweredFactor;
}

}  // namespace gloam
