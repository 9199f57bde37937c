// What the forge would make of a target and a material, what stands in the way, and what it costs.
// The screen draws from this one evaluation and the craft acts on it, so the two always agree.
#pragma once

#include <optional>

#include "game/economy/gear_effects.h"
#include "game/economy/run_price.h"

namespace gloam {

class SO_Item;

struct ForgeCraft {
    enum class Kind { none, recipe, brew, gem, upgrade };
    enum class Obstacle { none, alchemist, enchanter, forge, noEffects, finished };

    static constexpr const char* kSilver = "silver";
    static constexpr const char* kSteel = "steel_Ingot";

    bool considered = false;  // The two have something to do with each other, even if nothing comes of it.
    Kind kind = Kind::none;
    Obstacle obstacle = Obstacle::none;
    Shared<SO_Item> result;  // For a gem, the target itself.
    int progress = 0, needed = 1, gain = 0;
    std::optional<RunPrice> price;

    // Either item may be missing; `recipeResult` is empty when no recipe matches them.
    static ForgeCraft Evaluate(const Shared<SO_Item>& target, const Shared<SO_Item>& material,
                               const Shared<SO_Item>& recipeResult);

    // The screen shows what would come out, even if a building is still missing.
    bool IsOpen() const { return kind == Kind::brew ? obstacle == Obstacle::none : kind != Kind::none; }
    bool IsCraftable() const { return kind != Kind::none && obstacle == Obstacle::none; }
    bool IsFull() const { return kind != Kind::gem && progress + gain >= needed; }

    static bool IsGem(const Shared<SO_Item>& item);
    static bool IsIngot(const Shared<SO_Item>& item);
    // Equipment that can be upgraded and enchanted: all but rings.
    static Shared<SO_ItemEquip> AsGear(const Shared<SO_Item>& item);
    static bool IsFinished(const Shared<SO_Item>& item);
    static gear_effects::List InsertableEffects(const Shared<SO_ItemEquip>& target, const Shared<SO_Item>& gem);

    // A fresh copy one quality higher; empty when the item's definition is lost.
    static Shared<SO_ItemEquip> GetUpgradedItem(const Shared<SO_ItemEquip>& item);
    // The result of a recipe with silver takes over the quality, progress and added effects of what it was made from.
    static void Inherit(const Shared<SO_ItemEquip>& result, const Shared<SO_ItemEquip>& source);
    static RunPrice GetUpgradePrice(int price, const Shared<SO_Item>& upgradeItem, bool fullUpgrade, int progress_mod,
                                    bool craftFromRecipe);
};

}  // namespace gloam
