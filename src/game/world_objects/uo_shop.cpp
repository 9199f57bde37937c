/*
 * Draws a trader's stock at random up to a value that grows with depth, and keeps what heroes sell
 * in a separate list. Initialize picks the candidates, thins them out and fills stock_, while
 * GetItemFromPlayer fills soldByHeroes_; both lists merge usable items of the same name into
 * stacks. OnUse then hands the shop itself to the trade screen.
 */
#include "game/world_objects/uo_shop.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/items/inventory_manager.h"
#include "game/items/so_item.h"
#include "game/items/so_item_usable.h"
#include "game/player/key_binding.h"
#include "game/world_objects/tended_service.h"

namespace gloam {
namespace {

constexpr int kWellStockedLevel = 5;
constexpr int kWellStockedValue = 250;
constexpr int kWellStockedValuePerFloor = 25;
constexpr int kLeastStockValue = 500;
constexpr int kMostStockValue = 12000;
constexpr int kMostDraws = 500;  // goods without a price would never add up

// Most goods that are dear for the stock's value are left out, and some that are trifling.
constexpr float kDearDivisor = 5;
constexpr float kDearDropChance = 0.8f;
constexpr float kTriflingDivisor = 30;
constexpr float kTriflingDropChance = 0.3f;

void ThinOut(UO_Shop::Items& candidates, float stockValue) {
    // Runs backwards, so that an erase shifts only entries already looked at. With a stock value
    // of 1000, a price above 200 is dropped 80% of the time and one below about 33 is dropped 30%
    // of the time.
    for (int i = Count(candidates) - 1; i >= 0; --i) {
        const int price = candidates[i]->Price();
        const bool dropped = (price > stockValue / kDearDivisor && Chance(kDearDropChance)) ||
                             (price < stockValue / kTriflingDivisor && Chance(kTriflingDropChance));
        if (dropped) candidates.erase(candidates.begin() + i);
    }
}

// False unless the item is a usable one of which the list has a stack.
bool AddToStack(UO_Shop::Items& items, const Shared<SO_Item>& item) {
    int index = 0;
    if (!item.As<SO_ItemUsable>() || !UO_Shop::TryGetItemFromArray(items, item, index)) return false;
    const Shared<SO_ItemUsable> stack = items[index].As<SO_ItemUsable>();
    if (stack) ++stack->count;
    return static_cast<bool>(stack);
}

}  // namespace

REFLECT(UO_Shop, TendedService) {
    FIELDS(_itemsForTrade_all, _itemsForTrade_all_Additional, defaultItemsPrice, addItemPricePerFloor);
}

void UO_Shop::Initialize() {
    TendedService::Initialize();
    InitializeShop();
}

// Meant to run once per shop: the raise for a well developed trader goes into the fields
// themselves, and the draw appends to stock_.
void UO_Shop::InitializeShop() {
    Items candidates = _itemsForTrade_all;
    if (FileBasedPrefs::GetInt("bld_trader") >= kWellStockedLevel) {
        defaultItemsPrice += kWellStockedValue;
        addItemPricePerFloor += kWellStockedValuePerFloor;
        candidates = _itemsForTrade_all_Additional;
    }
    const int depth = Clamp(FileBasedPrefs::GetInt("realDeep"), 0, kMostStockValue);
    // With the default prices, a depth of 3 gives 500 + 3 * 50 = 650, or 750 + 3 * 75 = 975 for a
    // well developed trader. Depth is clamped beforehand, which keeps the product small.
    const int stockValue = Clamp(defaultItemsPrice + depth * addItemPricePerFloor, kLeastStockValue, kMostStockValue);
    ThinOut(candidates, static_cast<float>(stockValue));
    if (candidates.empty()) return;

    // Goods are drawn with replacement, and the last one may carry the sum past the stock value.
    for (int sum = 0, draws = 0; sum < stockValue && draws < kMostDraws; ++draws) {
        const Shared<SO_Item> item = Random::Pick(candidates);
        // The first of a kind is copied, because later draws raise the count of the entry in
        // stock_ and must leave the candidate as it was.
        if (!AddToStack(stock_, item)) stock_.push_back(item->Copy());
        sum += item->Price();
    }
}

// On a miss outIndex is -1, so it may be used as an index only after a true result.
bool UO_Shop::TryGetItemFromArray(const Items& itemsArray, Shared<SO_Item> item, int& outIndex) {
    const auto found = std::ranges::find_if(itemsArray, [&](const auto& entry) { return entry->Name == item->Name; });
    outIndex = found == itemsArray.end() ? -1 : static_cast<int>(found - itemsArray.begin());
    return outIndex >= 0;
}

void UO_Shop::GetItemFromPlayer(Shared<SO_Item> item) {
    if (!AddToStack(soldByHeroes_, item)) soldByHeroes_.push_back(item);
}

void UO_Shop::OnUse() {
    const Ref<Character> hero = FindUser().As<Character>();
    GameManager& game = *GameManager::Instance;
    if (npc && npc->HP_persent() < 100 && game.location == Locations::_shop) return Refuse("UI/Words/Unavailable");
    // In split screen the inventory has to be switched to the hero who is trading before the
    // screen opens.
    if (hero && KeyBinding::Instance && KeyBinding::Instance->IsSplitScreen()) game.Inventory->SetCharacter(hero);
    game.DisplaySell(this);
}

}  // namespace gloam
