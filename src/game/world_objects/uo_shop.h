// The travelling trader, whose stock is drawn once and is worth more the deeper the run has come.
#pragma once

#include "game/world_objects/tended_service.h"

namespace gloam {

class Creature;
class SO_Item;

class UO_Shop : public TendedService {
public:
    using Items = std::vector<Shared<SO_Item>>;

    Items _itemsForTrade_all;
    Items _itemsForTrade_all_Additional;  // the candidates once the trader's building is well developed
    int defaultItemsPrice = 500;
    int addItemPricePerFloor = 50;

    // The trade screen takes what is bought out of these.
    Items& ItemsForTrade() { return stock_; }
    Items& ItemsPlayerSold() { return soldByHeroes_; }

    void InitializeShop();
    // The first item of the same name.
    static bool TryGetItemFromArray(const Items& itemsArray, Shared<SO_Item> item, int& outIndex);
    void GetItemFromPlayer(Shared<SO_Item> item);
    void RemovePlayerSoldItems() { soldByHeroes_.clear(); }

    void Initialize() override;
    bool Condition(Ref<Creature> /*t*/) override { return IsKeeperFriendly(); }
    void OnUse() override;

private:
    Items stock_;
    Items soldByHeroes_;
};

}  // namespace gloam
