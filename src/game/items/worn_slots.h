// A hero's nine places for gear. They are numbered below zero, so that one index can name either one of them or a
// place in the bag.
#pragma once

#include "game/items/item_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class Character;
class SO_Item;

namespace worn {

enum Slot : int { kArt3 = -9, kArt2, kArt1, kWeapon, kBody, kOffHand, kRing2, kHead, kRing1 };
inline constexpr int kSlotCount = 9;

// The slots in the order of the screen's buttons.
constexpr int SlotOfButton(int button) {
    return -1 - button;
}
int SlotOfKind(EquipmentSlots kind);
// The jeweller and the artifact workshop open the slots of rings and artifacts.
bool IsOpen(int slot);

// Empty for an empty slot, and for any index that is not a slot.
Shared<SO_Item> In(const Character& hero, int slot);
// A two-handed weapon also answers for the off hand.
int Resolve(const Character& hero, int slot);
// 0 when the hero does not wear this very item.
int SlotHolding(const Character& hero, const Shared<SO_Item>& item);
// Where the item would be put on; 0 when it cannot be.
int SlotFor(const Character& hero, const Shared<SO_Item>& item);
bool SuitsClass(const Character& hero, const Shared<SO_Item>& item);

// Empties the slot and takes back what the item gave. For a berserker's off hand that is the real second weapon.
Shared<SO_Item> TakeOff(Character& hero, int slot);
// The slot must be empty.
void PutOn(Character& hero, int slot, const Shared<SO_Item>& item);

}  // namespace worn
}  // namespace gloam
