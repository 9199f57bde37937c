// Every projectile of heroes, monsters, bosses and traps.
#pragma once

#include "game/actors/hit.h"
#include "game/core/c.h"

namespace gloam {

class SFXController;

// How a projectile is launched.
struct Shot {
    Vec2 direction{};
    c::Factions parent = c::Factions::Human;
    float dmg = 0;
    float stunMod = 1;
    int maxTargets = 1;
    float criticalChance = 1;
    float criticalMod = 1;
    float explRadius = 0;
    int maxNeighbours = 1;
    Ref<SFXController> sfx{};
    bool strAttack = false;
    HitSource source{};
    WeaponEffectList effects{};
};

class ArrowController : public Component {
public:
    Vec2 dir;
    HitSource source;

    // TODO(combat): flight and hits.
    void Init(const Shot& /*shot*/) {}
    void AddMaxTargets(int /*value*/) {}
};

}  // namespace gloam
