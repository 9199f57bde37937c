// The base of every trap that hurts. A trap names itself as the source of its hits, so that the result screen can say
// what killed the hero.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;
class Creature;
class Sprite;

class TrapObject : public Component {
public:
    std::string TrapID;  // its name is the term "Objects/Traps/" + TrapID
    Shared<Sprite> TrapIcon;

    // Hits the container on the collider's object, if there is one that traps can reach.
    static void DamageContainer(Ref<Collider> collider, float damage);

protected:
    // Under the tower's TrapsPower modifier traps hit the heroes' side much harder, and nobody else at all.
    static bool AreEmpowered();
    // The damage after that rule; nothing for a victim whom it spares.
    static std::optional<float> WithTowerRule(const Creature& victim, float damage);
};

}  // namespace gloam
