/*
 * Casts one ray over the whole segment and gives the same hit to each creature it crosses, so
 * nothing met earlier shields what lies behind.
 */
#include "game/combat/line_damage.h"

#include "game/actors/creature.h"
#include "game/world_objects/container.h"
#include "platform/physics/physics.h"

namespace gloam {

void DamageAlong(Vec2 from, Vec2 to, LayerMask layers, c::Factions spared, const Hit& hit) {
    for (const RayHit& crossed : Physics::RaycastAll(from, to - from, Distance(from, to), layers)) {
        if (!crossed) continue;
        if (const auto creature = crossed.collider->GetComponent<Creature>(); creature && creature->faction != spared) {
            creature->SetDamage(hit);
        } else if (const auto container = crossed.collider->GetComponent<Container>()) {
            // A spared creature's collider also gets this far, and counts only if it carries a
            // container.
            container->SetDamage(1, false, false, {});
        }
    }
}

}  // namespace gloam
