// An area that keeps hurting what stays in it: flames, saws, a burning aura. All its contacts share one cooldown.
#pragma once

#include "game/core/c.h"
#include "game/world_objects/trap_object.h"

namespace gloam {

class Collider;
class Creature;

enum class DamageType { Physical, Magic, Fire };

class TrapDamageContinus : public TrapObject {
public:
    float timeCD = 0.2f;
    float damage = 0.3f;
    float currentTime = 0;  // it rests until then
    LayerMask obstacles = LayerMask::Of({8, 21});
    c::Factions faction = c::Factions::_NoFaction;
    DamageType _damageType = DamageType::Physical;
    float myFactionDamageMod = 0.1f;
    Ref<SceneObject> parent;  // a creature that carries it; it then hurts only what that creature can see

    void OnEnable() override { currentTime = 0; }
    void OnTriggerStay(Ref<Collider> other) override;

private:
    // False when the tower's rule spares the victim.
    bool Hurt(Creature& victim);
};

}  // namespace gloam
