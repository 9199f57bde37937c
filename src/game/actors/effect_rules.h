// What each kind of effect does to the creature that holds it. Creature::AddEffect and RemoveEffect keep the list and
// call these at fixed points.
#pragma once

#include "game/actors/creature.h"

namespace gloam::effect_rules {

// Acts for the kinds that never enter the list, and tells whether the effect was one.
bool ActAtOnce(Creature& creature, const IEffect& effect, bool fromNet);

// False when the buff does not stay. The buff is the creature's own copy, whose value may be adjusted.
bool Apply(Creature& creature, Buff& buff);
// The entry has left the list by now.
void Undo(Creature& creature, const Buff& buff);
void Reset(Creature& creature, BuffTypes kind);

void Apply(Creature& creature, const Debuff& debuff);
void Undo(Creature& creature, const Debuff& debuff);
void Reset(Creature& creature, DebuffTypes kind);

// The kinds that only heroes feel; `sign` is 1 to apply the buff and -1 to undo it.
void ShiftHero(Character& hero, const Buff& buff, int sign);
void OpenPortal(Character& hero, const Buff& buff);
void Summon(Character& hero, const Buff& buff);
void DismissSummons(Character& hero);

// What the held buffs add to one modifier.
float HeldShare(const Creature& creature, float CreatureModifiers::*field);

}  // namespace gloam::effect_rules
