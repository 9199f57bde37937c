// How items reach a hero's bag and leave it.
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/items_data_base.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/common/scope_exit.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

constexpr Color kBlueprintColor{0.6f, 0.1f, 0.8f, 1};

// Equipment must also be of the same quality.
bool IsSameItem(const Shared<SO_Item>& item, const Shared<SO_Item>& wanted) {
    if (!item || !wanted || item->Name != wanted->Name) return false;
    const auto gear = item.As<SO_ItemEquip>();
    const auto wantedGear = wanted.As<SO_ItemEquip>();
    // Quality matters only when the wanted item is equipment; for anything else the equal name is
    // enough.
    return !wantedGear || (gear && gear->Quality == wantedGear->Quality);
}

Color TitleColor(const Shared<SO_Item>& item, const InventoryManager& screen) {
    if (const auto gear = item.As<SO_ItemEquip>()) return SO_ItemEquip::QualityColor(gear->Quality);
    if (const auto usable = item.As<SO_ItemUsable>())
        return usable->passive ? screen.colorPassives : screen.colorUsables;
    return bag::IsArtifact(item) ? screen.colorArtifacts : colors::kWhite;
}

// The title goes both to the other players and to this screen. The mark for new gear does not
// depend on showTitle, so silently added gear still lights the panel.
void Announce(const Character& hero, const Shared<SO_Item>& item, const InventoryManager& screen, bool showTitle) {
    const bool gear = static_cast<bool>(item.As<SO_ItemEquip>());
    if (showTitle) {
        feedback::PeerPopup(hero.Position2D(), item->InGameTitle(), TitleColor(item, screen));
        feedback::Popup(hero.Position2D(), item->InGameTitle(), TitleColor(item, screen), gear ? 1 : 1.2f);
    }
    const auto panel = gear && hero.PIM() ? hero.PIM()->PanelOf(hero.PlayerID()) : nullptr;
    if (panel) panel->ActivateInvNew(true);
}

// Only the strongest of a kind works.
void ApplyPassive(Character& hero, const Shared<Buff>& effect, bool pop) {
    std::vector<Shared<IEffect>> rivals;
    // ContainsEffects also fills rivals. With none of the kind present the effect is added without
    // further comparison.
    bool takesEffect = !hero.ContainsEffects(effect, rivals);
    for (const Shared<IEffect>& rival : rivals) {
        if (rival->value >= effect->value) continue;
        hero.RemoveEffect(rival);
        takesEffect = true;
    }
    if (takesEffect) hero.AddEffect(effect, pop);
}

// Only the count of the existing stack grows; the arriving copy is dropped by the caller and takes
// no place in the bag.
bool JoinStack(Character& hero, const Shared<SO_Item>& item) {
    const auto stack = bag::OpenStackFor(hero, item);
    if (!stack) return false;
    ++stack->count;
    hero.RefreshQuickSlots();
    return true;
}

// Judges only slots that gear can take by itself. A weapon must match the hero's weaponType, and
// an off hand must suit the class and not meet a two-handed weapon.
bool HasFreeSlotFor(const Character& hero, const Shared<SO_Item>& item) {
    if (item.As<SO_ItemHead>()) return !hero.Head;
    if (item.As<SO_ItemBody>()) return !hero.Body;
    if (const auto weapon = item.As<SO_ItemWeapon>()) return !hero.Weapon && weapon->weaponType == hero.weaponType;
    if (const auto offHand = item.As<SO_ItemShield>()) {
        return !hero.Shield && Contains(offHand->characterClasses, hero.charClass) &&
               !(hero.Weapon && hero.Weapon->twoHanded);
    }
    // Level 1 of the building opens the first ring slot and level 2 both; at 0 a ring goes to the
    // bag.
    const int jeweller = FileBasedPrefs::GetInt("bld_jeweler");
    return item.As<SO_ItemRing>() && ((!hero.Ring1 && jeweller >= 1) || (!hero.Ring2 && jeweller >= 2));
}

bool WearArtifact(Character& hero, const Shared<SO_ItemTrash>& artifact) {
    const std::array slots{&hero.Art1, &hero.Art2, &hero.Art3};
    // One slot is open from the start: a stored 0 gives one, 1 gives two, and 2 or more gives all
    // three.
    const int open = Clamp(FileBasedPrefs::GetInt("bld_arts") + 1, 1, Count(slots));
    for (int slot = 0; slot < open; ++slot) {
        if (*slots[slot]) continue;
        *slots[slot] = artifact;
        hero.EquipArtifact(artifact);
        return true;
    }
    return false;
}

// Returns true only when the item found a slot, which tells AddItem not to put it in the bag as
// well.
bool WearAtOnce(Character& hero, const Shared<SO_Item>& item, InventoryManager& screen) {
    if (!SettingsManager::IsOn(&SettingsManager::main_autoEquip)) return false;
    const bool artifact = bag::IsArtifact(item);
    bool worn = HasFreeSlotFor(hero, item);
    if (worn) {
        // The screen equips whichever hero it is set to, so AddItem must have called SetCharacter
        // before this point.
        screen.EquipItem(item);
    } else if (artifact) {
        worn = WearArtifact(hero, item.As<SO_ItemTrash>());
    }
    // A ring or an artifact refreshes the effect icons whether or not it found a place.
    if (artifact || item.As<SO_ItemRing>()) hero.RefreshEffectIcons();
    return worn;
}

// Takes the first empty quick slot. The slot and the bag then hold the same object, so a changed
// count shows in both.
void OfferQuickSlot(Character& hero, const Shared<SO_ItemUsable>& usable) {
    if (usable->passive || !usable->canAddInQuickSlots) return;
    const auto free = std::ranges::find_if(hero.usables, [](const auto& slot) { return !slot; });
    if (free == hero.usables.end()) return;
    *free = usable;
    hero.RefreshQuickSlots();
}

// Searches from the back, so the latest matching entry goes first, and takes one unit of it.
bool TakeFromBag(Character& hero, const Shared<SO_Item>& wanted) {
    const auto entry = std::find_if(hero.inventory.rbegin(), hero.inventory.rend(),
                                    [&](const auto& item) { return IsSameItem(item, wanted); });
    if (entry == hero.inventory.rend()) return false;
    bag::Take(hero, *entry, 1);
    return true;
}

// The fold stops at the first slot that matches, so one call strips one piece. The slot is emptied
// only after RemoveFromEquip has undone the effects of what it held.
bool TakeFromBody(Character& hero, const Shared<SO_Item>& wanted) {
    const auto strip = [&](auto&... slots) {
        return ((hero.RemoveFromEquip(slots, wanted) && (slots = nullptr, true)) || ...);
    };
    if (!strip(hero.Head, hero.Body, hero.Weapon, hero.Shield, hero.Ring1, hero.Ring2, hero.Art1, hero.Art2, hero.Art3))
        return false;
    if (!hero.Shield) hero.ShieldWeapon = nullptr;
    hero.EquipCheckDefaults();
    hero.UpdateAnimationState();
    return true;
}

}  // namespace

Shared<SO_Item> Character::ItemCopy(Shared<SO_Item> item) {
    return CopyOf(item);
}

// A middle bag with an inv_mod of 5 holds 25 entries. Entries are counted, not units, so a stack
// fills one place.
bool Character::IsInventoryHasPlace() const {
    return Count(inventory) < static_cast<int>(invSize) + inv_mod;
}

// Tries the destinations in a fixed order: passive effect, existing stack, free slot on the body,
// bag, and last the ground. The first that takes the item ends the call.
void Character::AddItem(Shared<SO_Item> item, Shared<AudioClip> SFX_OnGet, bool showPoput, bool wasCreatedInFortress) {
    if (!GameManager::Instance) return;
    InventoryManager& screen = *GameManager::Instance->Inventory;
    // The world may run on behind the screen, which stays with the hero whose player opened it.
    const Ref<Character> shown = screen.IsShown() ? screen.character : nullptr;
    // Set up before the screen changes hands, so each return below, the one for a null item
    // included, gives it back to the hero it was showing.
    const ScopeExit restore([&] {
        if (!shown) return;
        screen.SetCharacter(shown);
        screen.Redraw();
    });
    screen.SetCharacter(this);
    if (!item) return;

    // The hero gets an object of its own, so its count and origin can change without touching the
    // caller's item.
    const Shared<SO_Item> copy = ItemCopy(item);
    copy->wasCreatedInFortress |= wasCreatedInFortress;
    feedback::PlayAt(SFX_OnGet, Position2D());
    Announce(*this, copy, screen, showPoput);

    const auto usable = copy.As<SO_ItemUsable>();
    if (usable && usable->passive) ApplyPassive(*this, usable->effect, showPoput);
    // A passive that is destroyed on use is spent once its effect is applied, and a usable that
    // joined a stack is already stored. Neither needs a place.
    if (usable && (usable->passive ? usable->destroyOnUsePassive : JoinStack(*this, usable))) return;
    if (WearAtOnce(*this, copy, screen)) return;

    if (!IsInventoryHasPlace()) {
        // The passive's effect was applied before room was checked, so it must be lifted again
        // when the item falls to the ground.
        if (usable && usable->passive) bag::LiftPassive(*this, usable->effect);
        return screen.DropFunction(copy->CreateDrop(Position2D(), true), 1);
    }
    inventory.push_back(copy);
    if (usable) OfferQuickSlot(*this, usable);
}

// Stores the very object it is given, with no announcement, stacking, equipping or check for room.
// A passive still has to take effect again, but without a popup.
void Character::RestoreItem(Shared<SO_Item> item) {
    const auto usable = item.As<SO_ItemUsable>();
    if (usable && usable->passive) ApplyPassive(*this, usable->effect, false);
    if (!usable || !usable->passive || !usable->destroyOnUsePassive) inventory.push_back(item);
}

// Compares names only, so quality is ignored. Empty entries are erased first, as the search reads
// every entry's name; the call can therefore shorten the bag.
bool Character::InventoryContainsItem(Shared<SO_Item> item) {
    if (!item) return false;
    std::erase(inventory, Shared<SO_Item>());
    return std::ranges::any_of(inventory, [&](const auto& entry) { return entry->Name == item->Name; });
}

// Takes one unit of the first entry with the name, whatever its quality. Worn pieces are not
// looked at.
void Character::RemoveItem(Shared<SO_Item> item) {
    if (!item) return;
    const auto entry =
        std::ranges::find_if(inventory, [&](const auto& each) { return each && each->Name == item->Name; });
    if (entry != inventory.end()) bag::Take(*this, *entry, 1);
}

// What was found is struck from the list, so the caller is left with what the hero lacked. The bag
// is tried for everything first, and worn gear is taken only for the remainder: of two equal
// swords wanted, one may come from the bag and one from the hand.
void Character::RemoveFromInventory(std::vector<Shared<SO_Item>>& itemsList) {
    std::erase_if(itemsList, [this](const auto& wanted) { return TakeFromBag(*this, wanted); });
    std::erase_if(itemsList, [this](const auto& wanted) { return TakeFromBody(*this, wanted); });
}

// Undoes the effects of a matching piece and reports true; emptying the slot is left to the
// caller.
bool Character::RemoveFromEquip(Shared<SO_Item> itemEquip, Shared<SO_Item> itemTarget) {
    if (!IsSameItem(itemEquip, itemTarget)) return false;
    if (const auto ring = itemEquip.As<SO_ItemRing>()) UnequipArtifact(ring->RingResultEffects);
    // The checks are separate and not a chain, so a ring loses its artifact effects above and its
    // curses here.
    if (const auto gear = itemEquip.As<SO_ItemEquip>()) UnequipItem(gear);
    if (const auto artifact = itemEquip.As<SO_ItemTrash>()) UnequipArtifact(artifact);
    return true;
}

// The stored count drops only if the item was still in the catalogue's list, and not below 1, so
// the item stays known: 3 becomes 2, and 1 stays 1.
void Character::UseItemCharacter(Shared<SO_ItemUsable> item) {
    if (!ItemsDB || !RemoveFirst(ItemsDB->items, item)) return;
    if (FileBasedPrefs::GetInt(item->Name) > 1) FileBasedPrefs::AddInt(item->Name, -1);
}

void Character::AddRecipe(Shared<SO_Item> item, const std::vector<Shared<AudioClip>>& SFX_OnGet) {
    feedback::PlayAt(SFX_OnGet, Position2D());
    // A recipe for equipment gives the sound alone, with no headline.
    if (item.As<SO_ItemEquip>()) return;
    const std::string headline = text::ToUpper(Localization::Get("UI/Words/GetBlueprint"));
    feedback::Popup(Position2D(), headline + ": " + item->titleLocalized.Text(), kBlueprintColor, 2);
    // A passive's effect starts as soon as its recipe is found, though no item enters the bag.
    if (const auto usable = item.As<SO_ItemUsable>(); usable && usable->passive) AddEffect(usable->effect);
}

}  // namespace gloam
