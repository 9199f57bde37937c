// The rules of a hero's bag that pickups, traders and the inventory screen share.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Buff;
class Character;
class SO_Item;
class SO_ItemUsable;

namespace bag {

int Capacity(const Character& hero);
// The most units in one stack.
int StackLimit();
// 1 for anything but a usable.
int UnitsIn(const Shared<SO_Item>& item);
bool IsPassive(const Shared<SO_Item>& item);
bool IsArtifact(const Shared<SO_Item>& item);

// The first stack that has room for one more unit of the item. Passive items never stack.
Shared<SO_ItemUsable> OpenStackFor(const Character& hero, const Shared<SO_Item>& item);
// How many more units of the item the bag can take.
int RoomFor(const Character& hero, const Shared<SO_Item>& item);

// Takes units of a list's entry, as an item of their own. The last unit takes the entry itself out of the list.
Shared<SO_Item> TakeFrom(std::vector<Shared<SO_Item>>& list, Shared<SO_Item> entry, int units);
// The same for the bag: an entry that leaves it also leaves the quick slots, and a passive item stops working.
Shared<SO_Item> Take(Character& hero, Shared<SO_Item> entry, int units);
Shared<SO_Item> TakeAll(Character& hero, Shared<SO_Item> entry);
// A passive item has left the bag; a weaker one of its kind may take over.
void LiftPassive(Character& hero, const Shared<Buff>& effect);

// Lowers what the base has in stock of the item. The last count says that its blueprint is known, and stays.
void SpendStock(const SO_Item& item, int units);

}  // namespace bag
}  // namespace gloam
