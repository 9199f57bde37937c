// An item: both the authored definition and every carried, dropped or stored copy of it. Definitions are never changed;
// whoever keeps an item takes a copy. An item is its definition's path plus its instance state.
#pragma once

#include "game/items/item_types.h"
#include "platform/common/color.h"
#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class ItemEffectCurse;
class Sprite;
enum class DropEffect;

class SO_Item : public Asset {
public:
    // Both are the asset's name unless authored.
    std::string Name;              // items of one Name are the same item; also the key of its stored stock
    std::string savingObjectPath;  // loads the definition
    LocalizedString titleLocalized;
    LocalizedString descriptionLocalized;
    LocalizedString descriptionShortLocalized;
    std::vector<std::string> injectInDescription;  // fill {0}, {1}, ...
    Shared<Sprite> Icon;
    int CustomInvIconBorder = -1;
    Color itemColor{0.9f, 0.9f, 0.9f, 1};
    ItemsClasses itemClass = ItemsClasses::Usable;
    int PriceNormal = 0;
    bool CanBeRecipe = true;
    bool unique = false;
    bool wasCreatedInFortress = false;
    std::vector<Shared<ItemEffectCurse>> curseEffects;
    std::vector<Shared<AudioClip>> sfx_drop;
    Shared<AudioClip> sfx_get;
    Ref<SceneObject> dropObj;

    // A separate item of the same class and state, whatever the class is. CopyOf keeps the static type.
    Shared<SO_Item> Copy() const;

    void OnLoad(ByteSpan) override;
    std::string ToString() const;
    const std::string& GetSavingName() const { return savingObjectPath; }
    virtual std::string InGameTitle() const;
    std::string GetDescription(bool getShort) const;

    virtual int Price() const;
    void SetPrice(int value) { PriceNormal = value; }
    int PriceTrade() const { return Price() * 2; }
    int PriceSell() const;
    std::string ItemPrice() const;
    // The coins that destroying the item gives: the range, and one roll in it.
    int LeastScrap() const;
    int MostScrap() const;
    int RollScrap() const;

    // Drops (so_item_drops.cpp)
    bool CanGenerateItem() const;
    // A pickup with a copy of the item, not yet started. All but the last exist on this peer only.
    Ref<SceneObject> CreateDrop() const;
    Ref<SceneObject> CreateDrop(DropEffect dropEffect) const;
    Ref<SceneObject> CreateDrop(Vec2 position, bool randomOffset) const;
    Ref<SceneObject> CreateNetworkDrop() const;

protected:
    // What the kind fetches: a share of its price, halved while the trader's building is below `fullPriceLevel`.
    struct SaleTerms {
        float share = 1;
        int fullPriceLevel = 0;
    };
    virtual SaleTerms Sale() const { return {}; }
    virtual int ScrapWorth() const { return Price(); }
    virtual std::string ShortDescription() const;
    // Runs on a fresh copy, to drop what copies do not take over.
    virtual void OnCopied();
};

template <class Item>
Shared<Item> CopyOf(const Shared<Item>& item) {
    return item ? item->Copy().template As<Item>() : Shared<Item>{};
}

}  // namespace gloam
