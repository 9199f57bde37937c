// Now and then an item drops as its blueprint, which unlocks it in the shop at the base.
#include "game/actors/actor_rules.h"
#include "game/coop/drop_network_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/items/bag.h"
#include "game/items/item_drop.h"
#include "game/items/price_caps.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "game/ui/popup_new_unlocked.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

// ExceedsCap gets these pairs with the current level and the item's price: the dungeon level for
// the first two tables, the boss level for the arena.
constexpr PriceCap kFirstFloorCaps[] = {{2, 600}};
constexpr PriceCap kFloorCaps[] = {{4, 1000}, {9, 1400}};
constexpr PriceCap kArenaCaps[] = {{2, 1000}, {4, 1400}, {9, 2000}};
constexpr float kArenaCapChance = 0.95f;

constexpr float kGearChance = 0.085f;
constexpr float kGearInterval = 380;
constexpr float kUsableChance = 0.08f;
constexpr float kUsableInterval = 330;
constexpr int kCheapBelow = 450;
constexpr float kCheapShift = -0.025f;
constexpr int kDearAbove = 800;
constexpr float kDearShift = 0.02f;
constexpr int kArtifactWorkshopLevel = 3;

// The key of the shop's "new" badge for the item; empty for the kinds that have none.
std::string BadgeKey(const Shared<SO_Item>& item) {
    if (const auto weapon = item.As<SO_ItemWeapon>()) return "NewWeapon" + EnumName(weapon->characterClass);
    if (const auto offHand = item.As<SO_ItemShield>()) return "NewShield" + EnumName(offHand->characterClass);
    const auto gear = item.As<SO_ItemEquip>();
    if (gear && gear->EquipSlot == EquipmentSlots::Head) return "NewHead";
    return gear && gear->EquipSlot == EquipmentSlots::Body ? "NewBody" : "";
}

}  // namespace

void ItemDrop::LimitBlueprintByPrice() {
    const Ref<GameManager> game = GameManager::Instance;
    const int price = item->PriceNormal;
    // Worked out anew from the item, so a value set on the pickup beforehand is lost. Without a
    // game manager nothing becomes a blueprint. The first-floor caps are waived in the boss arena,
    // the floor caps are not.
    CanBeRecipe = game && item->CanBeRecipe && !ExceedsCap(kFloorCaps, game->curDungLvl, price) &&
                  (game->BossArena || !ExceedsCap(kFirstFloorCaps, game->curDungLvl, price));
    // In the arena one time in twenty the cap is passed over, so a dear item can still become a
    // blueprint.
    if (Chance(kArenaCapChance) && game && game->BossArena && ExceedsCap(kArenaCaps, game->curBossLvl, price))
        CanBeRecipe = false;
    // Of the trash kind only artifacts have blueprints.
    if (effect == DropEffect::ITEM_TRASH && !bag::IsArtifact(item)) CanBeRecipe = false;
}

bool ItemDrop::RollBlueprint() {
    const float roll = Random::Value();
    // GetRecipe stores a 1 under the item's name, so an item already unlocked does not drop as a
    // blueprint again.
    if (isPlayerDrop || !CanBeRecipe || FileBasedPrefs::GetInt(item->Name) != 0) return false;
    const float sinceLast = Time::Now() - FileBasedPrefs::GetFloat("lastRecipeTime");
    // Usables have their own chance and interval, and neither price nor workshop matters to them.
    if (effect == DropEffect::ITEM_USABLE) return roll < kUsableChance && sinceLast > kUsableInterval;

    // The shift is added to the roll, so a negative one helps. A price of 300 gives a chance of
    // 11%, one of 900 gives 6.5%, and from 450 to 800 it stays at 8.5%.
    const float shift = item->PriceNormal < kCheapBelow ? kCheapShift : item->PriceNormal > kDearAbove ? kDearShift : 0;
    // Artifacts depend on their workshop's level, and other gear on a blacksmith of at least the
    // first level.
    const bool canBeMade = effect == DropEffect::ITEM_TRASH
                               ? FileBasedPrefs::GetInt("bld_arts") >= kArtifactWorkshopLevel
                               : FileBasedPrefs::GetInt("bld_blacksmith") >= 1;
    return roll + shift < kGearChance && sinceLast > kGearInterval && canBeMade;
}

void ItemDrop::SetAsRecipe() {
    if (recipe || !item) return;
    // PrepareItem checks this flag right after the call, and a second call does nothing.
    recipe = true;
    itemSprite->sprite = nullptr;
    // The background hangs below the emptied item sprite and shows the icon through its first
    // child.
    Instantiate(RecipeBackground, itemSprite->Owner())->Child(0)->GetComponent<SpriteRenderer>()->sprite = item->Icon;
    if (const Ref<DropNetworkController> partner = NetController()) partner->WriteRecipe();
    // Starts the interval again for gear and usables alike, since both read this one time.
    FileBasedPrefs::SetFloat("lastRecipeTime", Time::Now());
}

void ItemDrop::GetRecipe(Shared<SO_Item> item) {
    // An item that is already unlocked brings no second popup and no new badge.
    if (!item || FileBasedPrefs::GetInt(item->Name) != 0) return;
    if (GameManager::Instance) {
        GameManager::Instance->popup_NewUnlocked->Show(item->Icon, LocalizeUpper("UI/Words/GetBlueprintPopup"),
                                                       item->InGameTitle(), Popup_NewUnlocked::Types::Recipes);
    }
    // The unlock is stored even when there was no game manager to show the popup.
    if (const std::string badge = BadgeKey(item); !badge.empty()) FileBasedPrefs::SetInt(badge, 1);
    FileBasedPrefs::SetInt(item->Name, 1);
}

void ItemDrop::GetRecipe(const std::string& itemPath) {
    const Shared<SO_Item> item = Content::Load<SO_Item>(itemPath);
    // A wrong path is only logged, and nothing is unlocked.
    if (!item) return Log::Error("ITEM PATH IS WRONG! Path: {0}", itemPath);
    GetRecipe(item);
}

void ItemDrop::GetRecipeUsable(const std::string& itemName) {
    // The name is both the key of the unlock and the text put into the message, so the caller must
    // pass the one that RollBlueprint looks up.
    if (FileBasedPrefs::GetInt(itemName) != 0) return;
    if (GameManager::Instance) {
        GameManager::Instance->ShowMessage(
            FillSlot(Localize("UI/Other/MessageAvailableInStore"), "ITEM_NAME", itemName));
    }
    // All usables share one badge.
    FileBasedPrefs::SetInt("NewUsable", 1);
    FileBasedPrefs::SetInt(itemName, 1);
}

}  // namespace gloam
