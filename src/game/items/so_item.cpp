/*
 * Implements what all items share: default names, copying, descriptions and prices. The price
 * chain starts at PriceNormal, which Price raises by the shop level; selling and scrapping both
 * start from Price. Subclasses steer the results through the virtual Sale, ScrapWorth,
 * ShortDescription and OnCopied, so the formulas here serve every kind.
 */
#include "game/items/so_item.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_effect.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/text.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(SO_Item, Asset) {
    FIELDS(Name, savingObjectPath, titleLocalized, descriptionLocalized, descriptionShortLocalized, injectInDescription,
           Icon, CustomInvIconBorder, itemColor, itemClass, PriceNormal, CanBeRecipe, unique, wasCreatedInFortress,
           curseEffects, sfx_drop, sfx_get, dropObj);
}

namespace {

constexpr float kPricePerShopLevel = 0.05f;
constexpr float kUntrainedTraderShare = 0.5f;
constexpr float kAngerThatPaysNothing = 12;
constexpr float kLeastScrapShare = 0.1f;
constexpr float kMostScrapShare = 0.3f;

// The hero's haggling and the trader's anger count only while the inventory is in its plain state.
int Haggled(int price) {
    const Ref<GameManager> manager = GameManager::Instance;
    const Ref<Character> hero = manager ? manager->Player_Mine() : nullptr;
    if (!hero || !manager->Inventory || manager->Inventory->CurrentState != InventoryManager::InventoryStates::def) {
        return price;
    }
    // The divisor is a float, so the fraction survives: an anger of 3 leaves 0.75 of the price,
    // and 12 leaves nothing.
    const float goodwill = 1 - FileBasedPrefs::GetInt("tragerAngry") / kAngerThatPaysNothing;
    return TruncateToInt((1 + hero->buff_itemsPriceMod / 100) * price * goodwill);
}

}  // namespace

// Fills only what was left blank, so an authored name or path wins over the asset's name.
void SO_Item::OnLoad(ByteSpan) {
    if (Name.empty()) Name = AssetName();
    if (savingObjectPath.empty()) savingObjectPath = AssetName();
}

// Clones first and then calls the virtual hook on the clone, so each class can reset its own state
// without touching the original.
Shared<SO_Item> SO_Item::Copy() const {
    Shared<SO_Item> copy = Shared<SO_Item>(this).Clone();
    copy->OnCopied();
    return copy;
}

void SO_Item::OnCopied() {
    dropObj = Content::Template("_DropItem");
}

std::string SO_Item::ToString() const {
    return Format("{0} : {1}", GetClass().name, Name);
}

std::string SO_Item::InGameTitle() const {
    return titleLocalized.Text();
}

std::string SO_Item::ShortDescription() const {
    const std::string& brief = descriptionShortLocalized.Text();
    return brief.empty() ? descriptionLocalized.Text() : brief;
}

// The slots are filled one after another in the growing text, so a value inserted for {0} that
// itself contains {1} is filled in by the next pass.
std::string SO_Item::GetDescription(bool getShort) const {
    std::string description = getShort ? ShortDescription() : descriptionLocalized.Text();
    for (int slot = 0; slot < Count(injectInDescription); ++slot) {
        description = text::Replace(description, "{" + ToText(slot) + "}", injectInDescription[slot]);
    }
    return description;
}

// At shop level 10 a PriceNormal of 100 becomes 150. Fractions are rounded down.
int SO_Item::Price() const {
    return FloorToInt((1 + kPricePerShopLevel * FileBasedPrefs::GetInt("bld_shop")) * PriceNormal);
}

// The kind's share comes first, then haggling, then the halving, with a truncation after each.
// Equipment priced 100 has a share of 0.4 and gives 40 without haggling, but 20 while the trader's
// level is below 3.
int SO_Item::PriceSell() const {
    const SaleTerms terms = Sale();
    const int price = Haggled(TruncateToInt(Price() * terms.share));
    const bool paysInFull = FileBasedPrefs::GetInt("bld_trader") >= terms.fullPriceLevel;
    return paysInFull ? price : TruncateToInt(price * kUntrainedTraderShare);
}

int SO_Item::LeastScrap() const {
    return TruncateToInt(kLeastScrapShare * ScrapWorth());
}

int SO_Item::MostScrap() const {
    return TruncateToInt(kMostScrapShare * ScrapWorth());
}

// Rolls over the untruncated bounds and truncates afterwards, so the result agrees with the range
// shown by LeastScrap and MostScrap. Equipment priced 500 has a scrap worth of 100 and gives 10 to
// 30.
int SO_Item::RollScrap() const {
    return TruncateToInt(Random::Range(kLeastScrapShare * ScrapWorth(), kMostScrapShare * ScrapWorth()));
}

std::string SO_Item::ItemPrice() const {
    return Format("{0}: {1} {2}", Localization::Get("UI/Inventory/Price"), PriceSell(),
                  Localization::Get("UI/Words/forCoins"));
}

}  // namespace gloam
