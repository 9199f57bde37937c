// Moving items between the bag, the body, the quick slots and the floor.
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/combat/buff.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/coop/drop_network_controller.h"
#include "game/core/game_manager.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/item_kinds.h"
#include "game/items/worn_slots.h"
#include "game/player/key_binding.h"
#include "game/world_objects/object_helpers.h"
#include "platform/widgets/button.h"

namespace gloam {
namespace {

// Moves items between bag, body, quick slots and floor. `selectedIndex` steers it:
// EquipThisItemButton takes off the worn slot when it is below zero and otherwise puts on that bag
// entry, and EquipItem and UnequipItem borrow it for one call and then restore it. What does not
// fit in the bag goes to Drop, and every drop ends in DropFunction, which finds a free spot and,
// online, swaps the pickup for a shared one. After gear has moved, ShowGearOnHero brings the hero
// and the online partner up to date.
constexpr int kDropTries = 30;
constexpr float kDropJitter = 0.12f;
constexpr float kDropDistance = 0.6f;
constexpr float kGentleDrop = 0.2f;

// An empty result tells the caller to play the screen's general sound instead.
Shared<AudioClip> OwnSound(const Shared<SO_Item>& item, bool puttingOn) {
    if (const auto gear = item.As<SO_ItemEquip>()) return puttingOn ? gear->sfx_equip : gear->sfx_unequip;
    if (const auto trash = item.As<SO_ItemTrash>()) return puttingOn ? trash->sfx_equip : trash->sfx_unequip;
    return {};
}

bool ShiftIsHeld() {
    return KeyBinding::Instance && KeyBinding::Instance->InputData().LShift_pressed;
}

// Replaces a pickup that only this peer has by one that all of them see.
Ref<ItemDrop> ShareWithPeers(Ref<ItemDrop> local, Vec2 position) {
    const std::string& name = local->Owner()->Name();
    // A pickup without an item is looked up by its object name up to the first bracket: "Coin(2)"
    // asks for "Coin", and a name without a bracket is used whole.
    const Ref<SceneObject> source = Content::Template(local->item ? "_DropItem" : name.substr(0, name.find('(')));
    // Without a template the pickup stays local, so the caller must go on with whatever is
    // returned.
    if (!source) return local;

    const Ref<ItemDrop> shared = CustomNetwork::Instantiate(source, position)->GetComponent<ItemDrop>();
    shared->isPlayerDrop = true;
    if (local->item) {
        shared->InitRPC(local->item->savingObjectPath, local->Value, local->effect);
        shared->item = local->item;
        shared->GetComponent<DropNetworkController>()->WriteData();
    }
    // Comes last because the item, value, effect and name are all read from the local pickup
    // above.
    Destroy(local->Owner());
    return shared;
}

}  // namespace

void InventoryManager::EquipThisItemButton() {
    if (!character) return;
    selectedIndex < 0 ? TakeOut(selectedIndex) : Wear(selectedIndex);
    ShowGearOnHero();
    // With the screen closed the gear has still been moved and shown on the hero; only the drawing
    // is skipped.
    if (!IsShown()) return;
    Redraw();
    UpdateStats();
    UpdateSort();
}

// Into the bag, or onto the floor when that is full.
void InventoryManager::TakeOut(int slot) {
    const Shared<SO_Item> item = worn::In(*character, slot);
    // An empty ring, hand, head or body slot still answers with the sound; an empty artifact slot is silent.
    if (!item && slot >= worn::kWeapon && slot <= worn::kRing1) Play(UnequipItemSound);
    if (!item) return;
    const Shared<AudioClip> sound = OwnSound(item, false);
    Play(sound ? sound : UnequipItemSound);
    // The item is still worn at this point, and has to be: Drop looks up its slot and takes it off
    // itself.
    if (IsInventoryFull()) return Drop(item, 1);
    character->inventory.push_back(CopyOf(worn::TakeOff(*character, slot)));
}

// What was worn before takes the item's place in the bag.
void InventoryManager::Wear(int bagIndex) {
    Items& bag = character->inventory;
    const Shared<SO_Item> item = EntryOf(bag, bagIndex);
    if (!item.As<SO_ItemEquip>() && !bag::IsArtifact(item)) return;
    // An amulet, or a weapon with nowhere to go, only sounds.
    const Shared<AudioClip> sound = OwnSound(item, true);
    Play(sound ? sound : EquipItemSound);
    const int slot = worn::SlotFor(*character, item);
    if (slot == 0) return;
    if (slot == worn::kOffHand && item.As<SO_ItemWeapon>() && worn::In(*character, slot)) {
        Log::Info(character->ShieldWeapon ? "this is Weapon, character.ShieldWeapon NO null"
                                          : "this is Weapon, character.ShieldWeapon IS null");
    }
    // The swap needs no free place, as the old piece lands where the new one lay. `item` keeps the
    // new one alive meanwhile. If the slot was empty, this leaves a hole, which the next line
    // removes.
    bag[bagIndex] = worn::TakeOff(*character, slot);
    if (!bag[bagIndex]) bag.erase(bag.begin() + bagIndex);
    worn::PutOn(*character, slot, item);

    const bool inHand = slot == worn::kWeapon || slot == worn::kOffHand;
    // Checked after putting on, so it covers both directions: a two-handed weapon empties the off
    // hand, and an off-hand piece put on beside a two-handed weapon sends that weapon away.
    if (!inHand || !character->Weapon || !character->Weapon->twoHanded) return;
    // The opposite hand is now the picked one; if the bag is full, TakeOut drops its piece on the
    // floor.
    selectedIndex = slot == worn::kWeapon ? worn::kOffHand : worn::kWeapon;
    TakeOut(selectedIndex);
}

void InventoryManager::ShowGearOnHero() {
    character->EquipCheckDefaults();
    character->UpdateAnimationState();
    character->RefreshEffectIcons();
    const Ref<CharacterNetworkController> partner = character->NetEntityCharacter();
    if (partner && GameManager::isConnected()) partner->ChangeEquip();
}

void InventoryManager::EquipItem(Shared<SO_Item> item) {
    if (!item) return;
    // The item need not be in the bag beforehand: a copy is appended and then worn from that last
    // place. If it cannot be worn, it remains in the bag.
    character->inventory.push_back(CopyOf(item));
    const int picked = std::exchange(selectedIndex, Count(character->inventory) - 1);
    EquipThisItemButton();
    selectedIndex = picked;
    // EquipThisItemButton drew with the borrowed index, so the grid is drawn again for the
    // restored one.
    if (IsShown()) Redraw();
}

void InventoryManager::UnequipItem(EquipmentSlots slot) {
    const int picked = std::exchange(selectedIndex, worn::SlotOfKind(slot));
    EquipThisItemButton();
    selectedIndex = picked;
}

void InventoryManager::UseItem() {
    const auto usable = EntryOf(character->inventory, selectedIndex).As<SO_ItemUsable>();
    // Also ends the call when the pick is no usable item.
    if (!CanUse(usable)) return;
    // Effect and sound are taken from the item before a unit of it is spent.
    character->AddEffect(usable->EffectFor(*character));
    Play(usable->useSound);
    bag::SpendStock(*usable, 1);
    bag::Take(*character, usable, 1);

    character->UsableFoundNeighbour();
    character->RefreshQuickSlots();
    character->RefreshEffectIcons();
    Redraw();
    UpdateStats();
    UpdateSort();
}

void InventoryManager::SetUsableSlotButton(int index) {
    const auto usable = EntryOf(character->inventory, selectedIndex).As<SO_ItemUsable>();
    auto& quickSlots = character->usables;
    if (!usable || !HasIndex(quickSlots, index)) return;
    // Has to be read before the replacement below, which clears the item from every quick slot. So
    // an item is never in two slots, and choosing its own slot removes it: from slot 0, choosing 2
    // moves it there, and choosing 2 again leaves both empty.
    const bool wasThere = quickSlots[index] == usable;
    std::ranges::replace(quickSlots, usable, Shared<SO_ItemUsable>());
    if (!wasThere) quickSlots[index] = usable;
    curUsableIndex = KeyBinding::Instance && KeyBinding::Instance->isGamepad() ? index : -1;
    DrawQuickSlots();
    character->RefreshQuickSlots();
}

void InventoryManager::OnSlotDown_RightClick(int index) {
    DestroyWarning->SetActive(false);
    if (ShowsTraderList()) return;
    const Shared<SO_Item> item = EntryOf(character->inventory, index);
    // An empty bag place ends the click, while an index below zero goes on as a worn slot.
    if (index >= 0 && !item) return;
    // UseItem and EquipThisItemButton both work on the picked index, so it must be set before
    // either is called.
    selectedIndex = worn::Resolve(*character, index);
    if (item.As<SO_ItemUsable>()) {
        // A portal that cannot open here leaves even the sort choice as it is.
        if (!bag::IsPassive(item) && IsPortalOutOfPlace(item)) return;
        UseItem();
    } else if (worn::SuitsClass(*character, item)) {
        EquipThisItemButton();
    }
    ShowSortContainer(false);
}

void InventoryManager::OnSlotDown_MiddleClick(int index) {
    ShowSortContainer(false);
    const int place = worn::Resolve(*character, index);
    const Shared<SO_Item> item = place < 0 ? worn::In(*character, place) : EntryOf(ShownList(), place);
    if (!item) return;
    // Stands before the trader check because a trader's list can also count as selling; with Shift
    // held, the click on it must still reach SellThis.
    if (ShiftIsHeld() && IsSellingState() && place >= 0) return SellThis(place);
    // From here on the item would be dropped or destroyed, which must not happen to a trader's
    // goods.
    if (ShowsTraderList()) return;
    selectedIndex = place;
    ShiftIsHeld() ? QuickDestroy(item, place) : Drop(item, 1);
}

void InventoryManager::DropItemButton() {
    if (butDrop->interactable) Drop(GetItem(), 1);
}

void InventoryManager::Drop(Shared<SO_Item> item, float dropDistanceModifier) {
    const int slot = worn::SlotHolding(*character, item);
    // Nothing happens for an item that the hero neither wears nor carries.
    if (slot == 0 && !(item && Contains(character->inventory, item))) return;
    // A worn piece goes as it is, but of a bag entry only one unit is taken.
    const Shared<SO_Item> dropped = slot != 0 ? worn::TakeOff(*character, slot) : bag::Take(*character, item, 1);
    ShowGearOnHero();
    DropFunction(dropped->CreateDrop(character->Position2D(), true), dropDistanceModifier);
}

void InventoryManager::DropNotInventory(Shared<SO_Item> item) {
    // For items that were never in the bag or on the body, so there is nothing to take out first;
    // they land close to the hero.
    DropFunction(item->CreateDrop(character->Position2D(), true), kGentleDrop);
}

// Zero when the hero is walled in.
Vec2 InventoryManager::FreeDropOffset(Vec2 from, float modifier) const {
    for (int attempt = 0; attempt < kDropTries; ++attempt) {
        const Vec2 jitter = Scatter(kDropJitter);
        // Jitter gives the direction and a little extra length: a jitter 0.1 long makes an offset
        // of 0.7, or 0.14 with the gentle modifier of 0.2.
        const Vec2 offset = (jitter + jitter.Normalized() * kDropDistance) * modifier;
        if (!character->ctrl->ObstacleToTarget(from + offset, true)) return offset;
    }
    return {};
}

void InventoryManager::DropFunction(Ref<SceneObject> tempDrop, float dropDistanceModifier) {
    Ref<ItemDrop> drop = tempDrop->GetComponent<ItemDrop>();
    const bool online = GameManager::isConnected();
    const Vec2 from = online ? character->Position2D() : tempDrop->Position2D();
    const Vec2 offset = FreeDropOffset(from, dropDistanceModifier);
    // Must come before the settings below, which have to reach the shared pickup; tempDrop may be
    // gone after this line.
    if (online) drop = ShareWithPeers(drop, from + offset);

    // Also needed online, because a pickup that could not be shared has not been moved yet.
    drop->Owner()->SetPosition(from + offset);
    drop->customDir = offset;
    drop->isPlayerDrop = true;
    drop->Init(dropDistanceModifier);
    if (online) drop->Start(drop->NotActive());

    if (IsShown()) Redraw();
    UpdateStats();
    UpdateSort();
}

}  // namespace gloam
