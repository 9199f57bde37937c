// May curse, or set on fire, whoever enters it.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class Collider;
class Debuff;

class TrapDebuffOnEnter : public Component {
public:
    bool debuff_fire = false;
    Shared<Debuff> debuff;
    float chance = 1;
    c::Factions ignoreFaction = c::Factions::_NoFaction;

    void OnTriggerEnter(Ref<Collider> other) override;
};

}  // namespace gloam
