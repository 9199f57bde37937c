#include "game/items/worn_slots.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/items/bag.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"

namespace gloam::worn {
namespace {

// Calls the action with the hero's field for the slot, whose type differs from slot to slot.
void WithField(auto& hero, int slot, auto&& action) {
    switch (slot) {
        case kRing1: return action(hero.Ring1);
        case kHead: return action(hero.Head);
        case kRing2: return action(hero.Ring2);
        case kOffHand: return action(hero.Shield);
        case kBody: return action(hero.Body);
        case kWeapon: return action(hero.Weapon);
        case kArt1: return action(hero.Art1);
        case kArt2: return action(hero.Art2);
        case kArt3: return action(hero.Art3);
        default: return;
    }
}

void Store(Character& hero, int slot, const Shared<SO_Item>& item) {
    // The cast picks the field's own type; an empty item clears the field.
    WithField(hero, slot, [&]<class Kind>(Shared<Kind>& field) { field = item.As<Kind>(); });
}

// The first empty one of the open slots, or else the last that is open.
int FirstFree(const Character& hero, std::initializer_list<int> slots) {
    int chosen = 0;
    for (const int slot : slots) {
        // Slots are listed in the order they open, so the first closed one ends the search. With
        // bld_jeweler at 1 and Ring1 worn, the answer is kRing1 again, whose ring has to come off
        // first; at 0 it is 0, no slot.
        if (!IsOpen(slot)) break;
        chosen = slot;
        if (!In(hero, slot)) break;
    }
    return chosen;
}

bool WieldsTwo(const Character& hero, const SO_ItemWeapon& second) {
    // Both weapons must be one-handed, and the main hand must already be filled.
    return hero.charClass == CharacterClasses::BERSERKER && hero.Weapon && !hero.Weapon->twoHanded && !second.twoHanded;
}

Shared<SO_ItemShield> StandInFor(Character& hero, const Shared<SO_ItemWeapon>& weapon) {
    if (!hero.ShieldTemp) {
        hero.ShieldTemp = MakeAsset<SO_ItemShield>();
        hero.ShieldTemp->EquipSlot = EquipmentSlots::Arrows;
    }
    hero.ShieldTemp->Init(*weapon);
    hero.ShieldWeapon = weapon;
    return hero.ShieldTemp;
}

}  // namespace

int SlotOfKind(EquipmentSlots kind) {
    // Indexed by the enum's value, so the order must match EquipmentSlots; several kinds share the
    // weapon and off-hand slots. A value past the end makes at() throw.
    constexpr std::array kSlots{kRing1, kHead, kRing2, kOffHand, kBody, kWeapon, kWeapon, kOffHand, kWeapon, kOffHand};
    return kSlots.at(static_cast<int>(kind));
}

bool IsOpen(int slot) {
    switch (slot) {
        case kRing1: return FileBasedPrefs::GetInt("bld_jeweler") >= 1;
        case kRing2: return FileBasedPrefs::GetInt("bld_jeweler") >= 2;
        case kArt2: return FileBasedPrefs::GetInt("bld_arts") >= 1;
        case kArt3: return FileBasedPrefs::GetInt("bld_arts") >= 2;
        default: return true;
    }
}

Shared<SO_Item> In(const Character& hero, int slot) {
    Shared<SO_Item> item;
    WithField(hero, slot, [&](const auto& field) { item = field; });
    return item;
}

int Resolve(const Character& hero, int slot) {
    return slot == kOffHand && hero.Weapon && hero.Weapon->twoHanded ? kWeapon : slot;
}

int SlotHolding(const Character& hero, const Shared<SO_Item>& item) {
    // Runs from -9 up to -1. An empty item skips the loop, or it would match the first empty slot.
    for (int slot = kArt3; item && slot <= kRing1; ++slot) {
        if (In(hero, slot) == item) return slot;
    }
    return 0;
}

int SlotFor(const Character& hero, const Shared<SO_Item>& item) {
    if (bag::IsArtifact(item)) return FirstFree(hero, {kArt1, kArt2, kArt3});
    if (item.As<SO_ItemRing>()) return FirstFree(hero, {kRing1, kRing2});
    if (item.As<SO_ItemHead>()) return kHead;
    if (item.As<SO_ItemBody>()) return kBody;
    if (item.As<SO_ItemShield>()) return kOffHand;
    const auto weapon = item.As<SO_ItemWeapon>();
    if (!weapon || weapon->EquipSlot != EquipmentSlots::Weapon) return 0;
    // For a berserker with a one-handed weapon, another one goes to the off hand even when that is
    // full.
    return WieldsTwo(hero, *weapon) ? kOffHand : kWeapon;
}

bool SuitsClass(const Character& hero, const Shared<SO_Item>& item) {
    const auto offHand = item.As<SO_ItemShield>();
    // Only off-hand items are limited by class here; everything else passes.
    return !offHand || Contains(offHand->characterClasses, hero.charClass);
}

Shared<SO_Item> TakeOff(Character& hero, int slot) {
    const Shared<SO_Item> item = In(hero, slot);
    // A ring is also an SO_ItemEquip, so it must be tested first. Its powers lie in
    // RingResultEffects.
    if (const auto ring = item.As<SO_ItemRing>()) {
        hero.UnequipArtifact(ring->RingResultEffects);
    } else if (const auto gear = item.As<SO_ItemEquip>()) {
        hero.UnequipItem(gear);
    } else {
        hero.UnequipArtifact(item.As<SO_ItemTrash>());
    }
    Store(hero, slot, {});
    // The exchange also clears ShieldWeapon, so the next item taken from the off hand is not
    // mistaken for it.
    return slot == kOffHand && hero.ShieldWeapon ? Shared<SO_Item>(std::exchange(hero.ShieldWeapon, {})) : item;
}

void PutOn(Character& hero, int slot, const Shared<SO_Item>& item) {
    const auto weapon = item.As<SO_ItemWeapon>();
    const Shared<SO_Item> shown = weapon && slot == kOffHand ? Shared<SO_Item>(StandInFor(hero, weapon)) : item;
    Store(hero, slot, shown);
    if (const auto ring = item.As<SO_ItemRing>()) {
        // Before its powers are counted, so that taking it off subtracts the same numbers.
        ring->NormalizeEffects();
        hero.EquipArtifact(ring->RingResultEffects);
    } else if (const auto gear = item.As<SO_ItemEquip>()) {
        hero.equiped.push_back(shown.As<SO_ItemEquip>());
        hero.EquipItem(gear);
    } else {
        hero.EquipArtifact(item.As<SO_ItemTrash>());
    }
}

}  // namespace gloam::worn
