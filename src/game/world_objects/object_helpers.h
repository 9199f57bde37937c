// Small things that many world objects do alike.
#pragma once

#include "game/core/draws.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_ending.h"

namespace gloam {

class Collider;
class Creature;
class Generation;

// Skips the entries that are empty or gone.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown);
inline bool IsShown(Ref<SceneObject> object) {
    return object && object->ActiveInHierarchy();
}

bool IsHero(Ref<Collider> collider);
Ref<Creature> CreatureOf(Ref<Collider> collider);
// 0 for anyone who is not a hero.
int PlayerIndexOf(Ref<Creature> creature);
// The splash with which a monster appears.
void SpillBlood(const Creature& monster, Vec3 position);

// Empty in a scene that has none.
Ref<Generation> CurrentGenerator();
// The number of the floor.
int StoredDepth();

}  // namespace gloam
