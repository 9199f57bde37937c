// Finds what a trigger touches and tells both sides. Each trigger looks for itself: a solid collider is told by the
// trigger that found it, another trigger finds out by its own look.
#pragma once

#include <vector>

#include "platform/physics/collider_link.h"

namespace gloam {

class PhysicsWorld;

// Delivers the exits, then the entries in the order in which they happened, then the stays.
void UpdateTrigger(const ColliderSpell& trigger, PhysicsWorld& world);

void DeliverTriggerExits(const Ref<Collider>& trigger, const std::vector<ColliderSpell>& touches);

}  // namespace gloam
