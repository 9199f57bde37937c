// An item that is worn. Its quality raises its numbers and price and gives it room for enchantments.
#pragma once

#include "game/actors/character_classes.h"
#include "game/items/so_item.h"

#include <array>

namespace gloam {

class ItemEffect;

class SO_ItemEquip : public SO_Item {
public:
    enum class Genders { He, She, It };

    static constexpr Color rare1_color{0.9f, 0.6f, 0, 1};
    static constexpr Color rare2_color{1, 0.15f, 0, 1};
    static constexpr Color rare3_color{0.9f, 0, 0.75f, 1};
    static constexpr Color rare4_color{0, 0.9f, 1, 1};
    // Forge points needed to leave each quality.
    static constexpr std::array<int, 5> kProgressCount{1, 3, 5, 7, 10};

    Qualities Quality = Qualities::COMMON1;
    EquipmentSlots EquipSlot = EquipmentSlots::Rings;
    Shared<Sprite> EquipSprite;
    int maxDurability = 0;  // runs that a piece bought before a raid lasts
    bool canBeRare = true;
    bool useRandomQuality = true;
    Genders gender = Genders::He;
    int upgradeProgress = 0;
    int emptySlotsCount = 0;
    int removedEffectsCount = 0;
    Shared<AudioClip> sfx_equip;
    Shared<AudioClip> sfx_unequip;

    // The title colour of a quality; white for those that have none.
    static Color QualityColor(Qualities quality);
    // The rarity roll of a fresh drop. Afterwards the item's quality can no longer change, though a copy's can.
    static void RandomQuality(Shared<SO_ItemEquip> item);
    bool isInitialized() const { return initialized; }

    virtual void ChangeQuality(Qualities quality, bool AddEffects, bool addPrice);
    // Drops duplicate enchantments and those that the quality has no room for.
    virtual void NormalizeEffects() {}
    virtual void AddRandomEffect(int /*count*/) {}
    // Makes the default enchantments the current ones.
    virtual void ResetEffects() {}
    virtual std::vector<Shared<ItemEffect>> CurrentEffects() const { return {}; }
    int EffectsCount() const { return static_cast<int>(CurrentEffects().size()); }
    virtual int NormalEffectsCount() const { return 0; }
    virtual bool HasDefaultEffects() const { return false; }

    int NextQualityProgress() const;
    void UpdateProgress(int mod);
    int GetPriceWithQuality(Qualities quality) const;
    std::string InGameTitle() const override;

protected:
    // The quality change of the kinds that have numbers to raise: everything but rings and amulets.
    void Reforge(Qualities quality, bool addEffects);
    virtual void ScaleForQuality(float /*factor*/) {}
    virtual Shared<ItemEffect> PostfixEffect() const;
    SaleTerms Sale() const override;
    int ScrapWorth() const override { return Price() / 5; }
    void OnCopied() override;

    bool initialized = false;
};

class SO_ItemAmulet : public SO_ItemEquip {};

}  // namespace gloam
