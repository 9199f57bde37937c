// The player's filters, which sell unwanted loot where it lies.
#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_ring.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_weapon.h"
#include "game/ui/settings_manager.h"
#include "platform/widgets/dropdown.h"

namespace gloam {
namespace {

using Settings = SettingsManager;

constexpr float kGearValueShare = 0.2f;

// While the settings screen is initialized its dropdown decides, so a choice takes effect at once;
// otherwise the stored preference does. The result is compared with an item's Quality as a plain
// number, so the dropdown's order has to follow that enum's.
int BestQualitySold() {
    const Ref<Settings> screen = Settings::Instance;
    return screen && screen->initialized && screen->destr_equipQuality
               ? screen->destr_equipQuality->Value()
               : FileBasedPrefs::GetInt("set_destrFiltEquip_quality");
}

// Null means an empty slot or a kind with no single slot. Rings also end up here as null, and
// SellsGear compares them with both worn rings instead.
Shared<SO_Item> WornInPlaceOf(const Shared<SO_ItemEquip>& gear, const Character& hero) {
    if (gear.As<SO_ItemWeapon>()) return hero.Weapon;
    if (gear.As<SO_ItemBody>()) return hero.Body;
    if (gear.As<SO_ItemHead>()) return hero.Head;
    return gear.As<SO_ItemShield>() ? hero.Shield : nullptr;
}

// An empty slot fails the test, so with destr_filtEquipIfBad on, gear that could fill a bare slot
// is kept.
bool AllWorthAtLeast(int price, std::initializer_list<Shared<SO_Item>> worn) {
    return std::ranges::all_of(worn, [price](const auto& item) { return item && item->Price() >= price; });
}

bool SellsGear(const Shared<SO_ItemEquip>& gear, const Character& hero) {
    if (!Settings::IsOn(&Settings::destr_filtEquip) || static_cast<int>(gear->Quality) > BestQualitySold())
        return false;
    const float limit = Settings::ValueOf(&Settings::destr_equipPrice);
    const int price = gear->Price();
    const bool ring = static_cast<bool>(gear.As<SO_ItemRing>());
    if (ring && !(Settings::IsOn(&Settings::destr_equipRings) && price > limit)) return false;
    // Only a fifth of the price is held against the limit: with a limit of 100, gear priced 400
    // counts as 80 and goes on, while 600 counts as 120 and is kept.
    if (price * kGearValueShare > limit) return false;

    const Shared<SO_Item> worn = WornInPlaceOf(gear, hero);
    if (Settings::IsOn(&Settings::destr_filtEquipIfNotDuplicate) && worn && worn->Name == gear->Name) return false;
    if (!Settings::IsOn(&Settings::destr_filtEquipIfBad)) return true;
    // A ring needs both worn rings to be strictly dearer, hence the added one: at price 40 both
    // must cost 41 or more. Other gear is sold at a tie, when the worn piece also costs 40.
    return ring ? AllWorthAtLeast(price + 1, {hero.Ring1, hero.Ring2}) : AllWorthAtLeast(price, {worn});
}

// Artifacts are measured by their full price, not by a share of it. With destr_filtEquipIfBad on,
// all three slots must hold something at least as dear.
bool SellsArtifact(int price, const Character& hero) {
    return Settings::IsOn(&Settings::destr_filtEquip) && Settings::IsOn(&Settings::destr_unusedArts) &&
           price <= Settings::ValueOf(&Settings::destr_equipPrice) &&
           (!Settings::IsOn(&Settings::destr_filtEquipIfBad) ||
            AllWorthAtLeast(price, {hero.Art1, hero.Art2, hero.Art3}));
}

}  // namespace

// Gear is tested first, then trash; an item of neither class is never sold here. Trash splits
// again: artifacts follow the gear settings, and the rest counts as a gem if it has GemEffects and
// as an ingot if it has none.
bool ItemDrop::CheckIfAutodestroy(Shared<SO_Item> item, const Character& hero) {
    if (!Settings::IsOn(&Settings::destr_enableFilters)) return false;
    if (const auto gear = item.As<SO_ItemEquip>()) return SellsGear(gear, hero);
    const auto trash = item.As<SO_ItemTrash>();
    if (!trash) return false;
    if (trash->Artifact) return SellsArtifact(trash->Price(), hero);
    return Settings::IsOn(&Settings::destr_filtUnused) &&
           Settings::IsOn(trash->GemEffects.empty() ? &Settings::destr_unusedIngots : &Settings::destr_unusedGems);
}

}  // namespace gloam
