/*
 * Works out what a material does to a target: the kind of craft, its result, the progress gained,
 * what blocks it and what it costs. Evaluate filters the pair, Classify picks recipe, brew, gem or
 * upgrade, and GetUpgradePrice prices the result if there is one. Camp building levels are read
 * from the stored prefs and decide both obstacles and discounts. Inherit stands apart: it prepares
 * a recipe's result before that is handed to Evaluate.
 */
#include "game/economy/forge_craft.h"

#include "game/base/mercenary_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"

namespace gloam {
namespace {

using Kind = ForgeCraft::Kind;
using Obstacle = ForgeCraft::Obstacle;
using Prefs = FileBasedPrefs;

constexpr int kSteelPoints = 1, kSilverPoints = 2;
constexpr int kTopQuality = static_cast<int>(Qualities::LEGENDARY5);
constexpr int kMostInheritedSlots = 4;

// An item whose price is 0 is charged as if it were worth 200.
constexpr int kWorthOfPriceless = 200;
constexpr int kRecipeWorthFactor = 2;
constexpr float kGoldPerWorth = 1.4f;
constexpr int kWorthPerGem = 40;
constexpr RunPrice kLeastBasePrice{300, 15};
constexpr float kGemFactor = 2, kIngotFactor = 1.5f, kPartialFactor = 0.5f;
constexpr float kBrewFactor = 0.2f;
constexpr RunPrice kLeastPrice{50, 5}, kDearestBrew{500, 20}, kPriceStep{50, 10};
constexpr int kAlchemistForDiscount = 2, kAlchemistForFreePotions = 3;

int AlchemistLevel() {
    return Prefs::GetInt("bld_campForgeAlchemist");
}

RunPrice Scaled(RunPrice price, float factor) {
    return {TruncateToInt(price.gold * factor), TruncateToInt(price.gems * factor)};
}

RunPrice AtLeast(RunPrice price, RunPrice least) {
    return {std::max(price.gold, least.gold), std::max(price.gems, least.gems)};
}

// Below level 2 the price is unchanged; from level 3 potions are free. Otherwise a fifth is
// charged, held between kLeastPrice and kDearestBrew: 3000 gold and 50 gems become 600 and 10,
// then 500 and 10.
RunPrice BrewPrice(RunPrice price, const SO_ItemUsable& material) {
    if (AlchemistLevel() < kAlchemistForDiscount) return price;
    if (AlchemistLevel() >= kAlchemistForFreePotions && material.usableType == SO_ItemUsable::UsableTypes::Potion)
        return {};
    price = AtLeast(Scaled(price, kBrewFactor), kLeastPrice);
    return {std::min(price.gold, kDearestBrew.gold), std::min(price.gems, kDearestBrew.gems)};
}

RunPrice ByMaterial(RunPrice price, const Shared<SO_Item>& material, bool fullUpgrade) {
    // Gems are SO_ItemTrash too, so they must leave before the ingot factor; they are also never
    // halved as partial work.
    if (ForgeCraft::IsGem(material)) return Scaled(price, kGemFactor);
    if (material.As<SO_ItemTrash>()) price = Scaled(price, kIngotFactor);
    if (const auto usable = material.As<SO_ItemUsable>()) price = BrewPrice(price, *usable);
    // Fractions are dropped at each scaling: 15 gems with an ingot become 22, and 11 for a partial
    // upgrade.
    return fullUpgrade ? price : Scaled(price, kPartialFactor);
}

int Rounded(int amount, int step) {
    return TruncateToInt(MercenaryController::RoundToFraction(amount, step));
}

int PointsOf(const Shared<SO_Item>& material) {
    // Gear gives one point more than its quality number, so even quality 0 advances the target by
    // 1.
    if (const auto gear = material.As<SO_ItemEquip>()) return static_cast<int>(gear->Quality) + 1;
    if (!ForgeCraft::IsIngot(material)) return 0;
    return material->Name == ForgeCraft::kSilver ? kSilverPoints : kSteelPoints;
}

bool BelongTogether(const Shared<SO_Item>& target, const Shared<SO_Item>& material) {
    const auto gear = target.As<SO_ItemEquip>();
    if (gear && (ForgeCraft::IsIngot(material) || (gear->emptySlotsCount > 0 && ForgeCraft::IsGem(material))))
        return true;
    return target->Name == material->Name;
}

// The result is the target itself, not a copy, because the effect is drawn at random only when the
// craft finishes.
ForgeCraft GemCraft(const Shared<SO_ItemEquip>& target, const Shared<SO_Item>& gem) {
    ForgeCraft craft{.kind = Kind::gem,
                     .result = target,
                     .progress = target->upgradeProgress,
                     .needed = target->NextQualityProgress()};
    if (ForgeCraft::InsertableEffects(target, gem).empty()) craft.obstacle = Obstacle::noEffects;
    // Checked last, so a missing enchanter is reported in preference to a gem without fitting
    // effects.
    if (Prefs::GetInt("bld_campForgeEnchanter") < 1) craft.obstacle = Obstacle::enchanter;
    return craft;
}

ForgeCraft UpgradeCraft(const Shared<SO_ItemEquip>& target, const Shared<SO_Item>& material) {
    ForgeCraft craft{.kind = Kind::upgrade,
                     .progress = target->upgradeProgress,
                     .needed = target->NextQualityProgress(),
                     .gain = PointsOf(material)};
    if (ForgeCraft::IsFinished(target)) {
        craft.obstacle = Obstacle::finished;
        // Returning without a result keeps Evaluate from pricing the craft.
        return craft;
    }
    craft.result = ForgeCraft::GetUpgradedItem(target);
    // The forge level must exceed the item's quality number: quality 2 is blocked at level 2 and
    // passes at level 3.
    if (static_cast<int>(target->Quality) >= Prefs::GetInt("bld_campForge")) craft.obstacle = Obstacle::forge;
    return craft.result ? craft : ForgeCraft{};
}

// A recipe result takes precedence over the target's own brew, and both need an alchemist when the
// target is brewable. Rings without a recipe end as an empty craft, since AsGear refuses them.
ForgeCraft Classify(const Shared<SO_Item>& target, const Shared<SO_Item>& material,
                    const Shared<SO_Item>& recipeResult) {
    const auto usable = target.As<SO_ItemUsable>();
    const bool brews = usable && usable->forge_customResult;
    const Obstacle obstacle = brews && AlchemistLevel() < 1 ? Obstacle::alchemist : Obstacle::none;
    if (recipeResult) return {.kind = Kind::recipe, .obstacle = obstacle, .result = recipeResult, .gain = 1};
    if (brews)
        return {.kind = Kind::brew, .obstacle = obstacle, .result = CopyOf(usable->forge_customResult), .gain = 1};

    const Shared<SO_ItemEquip> gear = ForgeCraft::AsGear(target);
    if (!gear) return {};
    return ForgeCraft::IsGem(material) ? GemCraft(gear, material) : UpgradeCraft(gear, material);
}

}  // namespace

ForgeCraft ForgeCraft::Evaluate(const Shared<SO_Item>& target, const Shared<SO_Item>& material,
                                const Shared<SO_Item>& recipeResult) {
    // A recipe may join items that otherwise have nothing in common, so its result bypasses
    // BelongTogether.
    if (!target || !material || !(recipeResult || BelongTogether(target, material))) return {};
    ForgeCraft craft = Classify(target, material, recipeResult);
    craft.considered = true;
    // Such a material yields no result or price, yet the target's progress is kept in the answer.
    if (material->wasCreatedInFortress) return {.considered = true, .progress = craft.progress, .needed = craft.needed};
    if (!craft.result) return craft;

    const bool recipe = craft.kind == Kind::recipe;
    // Points beyond the next quality are not charged: at progress 3 of 5, a material worth 4 is
    // priced as 2.
    const int points = std::min(craft.gain, craft.needed - craft.progress);
    craft.price = GetUpgradePrice(craft.result->Price() * (recipe ? kRecipeWorthFactor : 1), material, craft.IsFull(),
                                  points, recipe);
    return craft;
}

bool ForgeCraft::IsGem(const Shared<SO_Item>& item) {
    const auto trash = item.As<SO_ItemTrash>();
    return trash && !trash->GemEffects.empty();
}

bool ForgeCraft::IsIngot(const Shared<SO_Item>& item) {
    return item.As<SO_ItemTrash>() && (item->Name == kSilver || item->Name == kSteel);
}

Shared<SO_ItemEquip> ForgeCraft::AsGear(const Shared<SO_Item>& item) {
    return item.As<SO_ItemRing>() ? nullptr : item.As<SO_ItemEquip>();
}

bool ForgeCraft::IsFinished(const Shared<SO_Item>& item) {
    const auto gear = item.As<SO_ItemEquip>();
    return gear && gear->Quality >= Qualities::LEGENDARY5;
}

gear_effects::List ForgeCraft::InsertableEffects(const Shared<SO_ItemEquip>& target, const Shared<SO_Item>& gem) {
    // Filtering works on a separate list, so the gem keeps its effects. The gem must be
    // SO_ItemTrash, as no null check follows the cast.
    gear_effects::List effects = gem.As<SO_ItemTrash>()->GemEffects;
    std::erase_if(effects, [&](const auto& effect) {
        return !gear_effects::Suits(target, effect) || gear_effects::HasKindOf(target, effect);
    });
    return effects;
}

// Starts from the definition loaded by path rather than from the item, so whatever must survive an
// upgrade has to be carried over explicitly below. Returns null without a path or a loadable
// definition, which UpgradeCraft turns into an empty craft.
Shared<SO_ItemEquip> ForgeCraft::GetUpgradedItem(const Shared<SO_ItemEquip>& item) {
    if (!item || item->savingObjectPath.empty()) return {};
    Shared<SO_ItemEquip> copy = CopyOf(Content::Load<SO_ItemEquip>(item->savingObjectPath));
    if (!copy) return {};
    if (!IsFinished(item)) {
        copy->ChangeQuality(static_cast<Qualities>(static_cast<int>(item->Quality) + 1), false, true);
        copy->emptySlotsCount = item->emptySlotsCount + 1;
    }
    copy->wasCreatedInFortress = item->wasCreatedInFortress;
    copy->removedEffectsCount = item->removedEffectsCount;
    if (item->EffectsCount() > 0) gear_effects::Assign(copy, item->CurrentEffects());
    return copy;
}

// Changes the result in place, passing on the source's quality, slots and progress plus silver's 2
// points. At progress 3 of 4 the sum 5 raises quality and slots by one and progress restarts at 0;
// at 1 of 4 it stays at quality and keeps 3.
void ForgeCraft::Inherit(const Shared<SO_ItemEquip>& result, const Shared<SO_ItemEquip>& source) {
    if (!source) {
        result->Quality = static_cast<Qualities>(static_cast<int>(result->Quality) + 1);
        ++result->emptySlotsCount;
        return;
    }
    const int progress = source->upgradeProgress + kSilverPoints;
    const int step = progress >= source->NextQualityProgress() ? 1 : 0;

    // Its numbers follow the quality, as they would after any save; the price and colour stay the definition's.
    const int price = result->PriceNormal;
    const Color color = result->itemColor;
    result->ChangeQuality(static_cast<Qualities>(std::min(static_cast<int>(source->Quality) + step, kTopQuality)),
                          false, false);
    result->PriceNormal = price;
    result->itemColor = color;
    result->emptySlotsCount = std::min(source->emptySlotsCount + step, kMostInheritedSlots);
    result->upgradeProgress = step > 0 ? 0 : progress;
    result->removedEffectsCount = source->removedEffectsCount;

    // Effects pass between items of one class or between any two weapons; otherwise the result
    // keeps just its own.
    if (result->itemClass != source->itemClass && !(result.As<SO_ItemWeapon>() && source.As<SO_ItemWeapon>())) return;
    gear_effects::List effects = result->CurrentEffects();
    for (const Shared<ItemEffect>& effect : source->CurrentEffects()) {
        // The source's default effects stay behind; the result already brings its own list.
        if (!gear_effects::IsDefault(source, *effect)) effects.push_back(effect);
    }
    gear_effects::Assign(result, effects);
    result->NormalizeEffects();
}

RunPrice ForgeCraft::GetUpgradePrice(int price, const Shared<SO_Item>& upgradeItem, bool fullUpgrade, int progress_mod,
                                     bool craftFromRecipe) {
    const int worth = price == 0 ? kWorthOfPriceless : price;
    // The floor applies to each currency separately: worth 200 gives 280 gold and 5 gems, raised
    // to 300 and 15.
    RunPrice cost = AtLeast({TruncateToInt(worth * kGoldPerWorth), worth / kWorthPerGem}, kLeastBasePrice);
    // Recipes skip the material factors, so they are neither halved as partial nor discounted as
    // brews.
    if (!craftFromRecipe) cost = ByMaterial(cost, upgradeItem, fullUpgrade);

    const int points = std::max(progress_mod, 1);
    // Rounding comes before multiplying, so each point costs the same: 300 gold a point makes 900
    // for three.
    cost = {Rounded(cost.gold, kPriceStep.gold) * points, Rounded(cost.gems, kPriceStep.gems) * points};
    // Without this exception the final minimum would put a price back on potions that BrewPrice
    // made free.
    const bool mayBeFree = upgradeItem.As<SO_ItemUsable>() && AlchemistLevel() >= kAlchemistForFreePotions;
    return mayBeFree ? cost : AtLeast(cost, kLeastPrice);
}

}  // namespace gloam
