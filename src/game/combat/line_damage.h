// What a beam and a chain have in common: they hurt whatever lies across a line.
#pragma once

#include "game/actors/hit.h"
#include "game/core/c.h"

namespace gloam {

// Creatures of any faction but `spared` take the hit, and containers one point.
void DamageAlong(Vec2 from, Vec2 to, LayerMask layers, c::Factions spared, const Hit& hit);

}  // namespace gloam
