/*
 * Works out what fits into a hero's bag, and takes units out of it. RoomOnStack is the one test
 * behind both OpenStackFor and RoomFor, so the two agree on which stacks are open. Take builds on
 * TakeFrom and then puts the quick slots and passive effects in order; calling TakeFrom directly
 * on a hero's inventory leaves those as they were.
 */
#include "game/items/bag.h"

#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"

namespace gloam::bag {
namespace {

constexpr int kSmallestStack = 3;
constexpr int kBlueprintKnown = 1;

int RoomOnStack(const Shared<SO_Item>& entry, const Shared<SO_Item>& item) {
    const auto stack = entry.As<SO_ItemUsable>();
    // Stacks are matched by name, not by identity. One that is already over the limit counts as
    // full, not as negative room.
    return stack && !stack->passive && stack->Name == item->Name ? std::max(StackLimit() - stack->count, 0) : 0;
}

}  // namespace

int Capacity(const Character& hero) {
    return static_cast<int>(hero.invSize) + hero.inv_mod;
}

int StackLimit() {
    // A stored value of 2 makes stacks of 5.
    return FileBasedPrefs::GetInt("bld_stacks") + kSmallestStack;
}

int UnitsIn(const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    return usable ? usable->count : 1;
}

bool IsPassive(const Shared<SO_Item>& item) {
    const auto usable = item.As<SO_ItemUsable>();
    return usable && usable->passive;
}

bool IsArtifact(const Shared<SO_Item>& item) {
    const auto trash = item.As<SO_ItemTrash>();
    return trash && trash->Artifact;
}

Shared<SO_ItemUsable> OpenStackFor(const Character& hero, const Shared<SO_Item>& item) {
    for (const Shared<SO_Item>& entry : hero.inventory) {
        if (RoomOnStack(entry, item) > 0) return entry.As<SO_ItemUsable>();
    }
    return {};
}

int RoomFor(const Character& hero, const Shared<SO_Item>& item) {
    const int perPlace = item.As<SO_ItemUsable>() && !IsPassive(item) ? StackLimit() : 1;
    // With 10 places, 8 entries and a limit of 5, the free places take 10 units; a stack of 3 of
    // the same item adds 2, which makes 12. A bag over its capacity has no free places.
    int room = std::max(Capacity(hero) - Count(hero.inventory), 0) * perPlace;
    for (const Shared<SO_Item>& entry : hero.inventory) room += RoomOnStack(entry, item);
    return room;
}

// The entry is passed by value because removing it from the list could destroy the very pointer
// that a caller took from there. Units must be at least 1.
Shared<SO_Item> TakeFrom(std::vector<Shared<SO_Item>>& list, Shared<SO_Item> entry, int units) {
    if (units >= UnitsIn(entry)) {
        RemoveFirst(list, entry);
        return entry;
    }
    // Only a stack of more than the wanted units gets here. Taking 2 of 5 returns a copy with 2
    // and leaves 3.
    const auto stack = entry.As<SO_ItemUsable>();
    const auto part = CopyOf(stack);
    part->count = units;
    stack->count -= units;
    return part;
}

Shared<SO_Item> Take(Character& hero, Shared<SO_Item> entry, int units) {
    Shared<SO_Item> taken = TakeFrom(hero.inventory, entry, units);
    const auto usable = entry.As<SO_ItemUsable>();
    if (!usable) return taken;
    // Getting the same object back means that the entry left the bag whole; a split returns a
    // copy.
    if (taken == entry) {
        // The slot is emptied, not erased, so the other quick slots keep their places.
        std::ranges::replace(hero.usables, usable, Shared<SO_ItemUsable>());
        // The entry is out of the bag by now, so it cannot be found there as its own heir.
        if (usable->passive) LiftPassive(hero, usable->effect);
    }
    hero.RefreshQuickSlots();
    return taken;
}

Shared<SO_Item> TakeAll(Character& hero, Shared<SO_Item> entry) {
    return Take(hero, entry, UnitsIn(entry));
}

void LiftPassive(Character& hero, const Shared<Buff>& effect) {
    if (!hero.ContainsEffectAndValue(effect)) return;
    hero.RemoveEffect(effect);
    const Shared<Buff> heir = hero.InventoryGetBuffs(effect->buffType);
    // The heir may be working already and must not be added twice.
    if (heir && !hero.ContainsEffectAndValue(heir)) hero.AddEffect(heir);
}

void SpendStock(const SO_Item& item, int units) {
    const int stock = FileBasedPrefs::GetInt(item.Name);
    // From a stock of 5, spending 3 leaves 2 and spending 9 leaves 1. A stock of 0 is not touched,
    // or the floor of 1 would make an unknown blueprint known.
    if (stock > kBlueprintKnown) FileBasedPrefs::SetInt(item.Name, std::max(stock - units, kBlueprintKnown));
}

}  // namespace gloam::bag
