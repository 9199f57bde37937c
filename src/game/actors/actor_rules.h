// Small questions that the rules of all actors ask.
#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace gloam {

class Creature;
class PrefabsContainerManager;

inline bool Chance(float probability) {
    return Random::Value() < probability;
}

// The factors for "this many percent more" and "this many percent less".
constexpr float PlusPercent(float percent) {
    return 1 + percent / 100;
}
constexpr float MinusPercent(float percent) {
    return 1 - percent / 100;
}

// A vector this short has no direction.
inline bool IsZero(Vec3 vector) {
    return vector.SqrLength() < 1e-10f;
}

// The shared templates, effects and sounds. Outside a dungeon scene every entry is empty.
const PrefabsContainerManager& Registry();

// Under the tower's NoLifeSpheres modifier every source of healing is weaker.
float UnlessLifeIsScarce(float plenty, float scarce);

// The component of each collider in the circle that has one, in the order of the colliders.
template <class T>
std::vector<Ref<T>> ComponentsAround(Vec2 centre, float radius, LayerMask layers = LayerMask::All()) {
    std::vector<Ref<T>> found;
    for (const Ref<Collider>& collider : Physics::OverlapCircleAll(centre, radius, layers)) {
        if (const Ref<T> component = collider->GetComponent<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace gloam
