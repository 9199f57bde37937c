// The enchantments of a piece of equipment whatever its kind, as the forge, the chests and the shop handle them.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ItemEffect;
class SO_ItemEquip;
class Sprite;

namespace gear_effects {

using List = std::vector<Shared<ItemEffect>>;

// Those that a weapon or a piece of armour is born with.
List DefaultsOf(const Shared<SO_ItemEquip>& gear);
bool IsDefault(const Shared<SO_ItemEquip>& gear, const ItemEffect& effect);
// Weapons take weapon effects, and helmets, body armour and off-hand items take armour effects.
bool Suits(const Shared<SO_ItemEquip>& gear, const Shared<ItemEffect>& effect);
bool HasKindOf(const Shared<SO_ItemEquip>& gear, const Shared<ItemEffect>& effect);
// Replaces the current ones. What does not belong on this kind of gear is left out.
void Assign(const Shared<SO_ItemEquip>& gear, const List& effects);
Shared<Sprite> IconOf(const ItemEffect& effect);

}  // namespace gear_effects
}  // namespace gloam
