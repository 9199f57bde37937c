// The recipe tables, the craft itself, effect removal, and the stored flags of what the player has discovered.
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/item_effect.h"
#include "game/items/item_effect_container.h"
#include "game/items/item_kinds.h"
#include "game/ui/menu_tools.h"
#include "game/ui/popup_new_unlocked.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using enum StatisticTypesChilds;
using Kind = ForgeCraft::Kind;
using recipeType = CraftingForgeUI::recipeType;

constexpr const char* kEffectsKey = "crafting_allEffectsValues";
constexpr int kFirstRemovalGems = 50, kGemsPerRemoval = 25;

// The enum's number picks the key, so the keys must stay in the order of recipeType.
const char* KnownKey(recipeType type) {
    constexpr std::array kKeys{"forge_knownRecipes", "forge_knownRecipesDuplicates", "forge_knownRecipesWithSteel"};
    return kKeys.at(static_cast<int>(type));
}

// A table's flags are one character per row; anything but "1" is unknown.
bool IsFlagged(const char* key, int index) {
    // A string shorter than the table is normal: rows past its end read as unknown.
    const std::string flags = FileBasedPrefs::GetString(key);
    return HasIndex(flags, index) && flags[index] == '1';
}

// Rewrites the whole string at the table's present length, keeping flags already set. With "1"
// stored, index 2 and 5 rows give "10100". An index of -1 matches no row, so nothing new is
// marked.
void Flag(const char* key, int index, int rows) {
    std::string flags;
    for (int row = 0; row < rows; ++row) flags += row == index || IsFlagged(key, row) ? '1' : '0';
    FileBasedPrefs::SetString(key, flags);
}

void CountOne(const Statistic& statistic) {
    CharacterStatisticDatabase::AddValue_All_Simple(statistic);
}

void CountUpgrade(Qualities quality) {
    constexpr std::array kByQuality{crafting_rare1, crafting_rare2, crafting_rare3, crafting_rare4};
    // Qualities numbered 1 to 4 have a counter; any other number is passed over silently.
    if (const int index = static_cast<int>(quality) - 1; HasIndex(kByQuality, index)) CountOne(kByQuality[index]);
}

void Announce(Shared<Sprite> icon, const char* term, const std::string& name, Popup_NewUnlocked::Types type) {
    GameManager::Instance->popup_NewUnlocked->Show(icon, LocalizeUpper(term) + "!", name, type);
}

}  // namespace

// A standart row comes back as a ForgeItemSimple, so its second input has to be read from
// customRecipes directly.
const ForgeItemSimple& CraftingForgeUI::RowOf(Recipe recipe) const {
    if (recipe.type == recipeType::standart) return customRecipes.at(recipe.index);
    return (recipe.type == recipeType::duplicates ? customRecipes_Duplicates : customRecipes_WithSteel)
        .at(recipe.index);
}

int CraftingForgeUI::RowCount(recipeType type) const {
    if (type == recipeType::standart) return Count(customRecipes);
    return Count(type == recipeType::duplicates ? customRecipes_Duplicates : customRecipes_WithSteel);
}

// Finds the row whose two inputs carry these names, in either order. The tables are searched as
// duplicates, withSteel, standart, and the first match wins, so a pair listed twice resolves to
// the earlier table. Whether the player knows the recipe is not considered here.
std::optional<CraftingForgeUI::Recipe> CraftingForgeUI::GetItemFromRecipe(const Shared<SO_Item>& item_1,
                                                                          const Shared<SO_Item>& item_2) const {
    if (!item_1 || !item_2) return {};
    for (const recipeType type : {recipeType::duplicates, recipeType::withSteel, recipeType::standart}) {
        for (int index = 0; index < RowCount(type); ++index) {
            const ForgeItemSimple& row = RowOf({type, index});
            // Rows without a result can never match, which is why Validate need not reject them.
            if (!row.result_item) continue;
            const std::string& first = row.first_item->Name;
            // A duplicates row needs its one input twice; a withSteel row pairs its input with the
            // item named kSilver.
            const std::string second = type == recipeType::duplicates  ? first
                                       : type == recipeType::withSteel ? ForgeCraft::kSilver
                                                                       : customRecipes[index].second_item->Name;
            if ((item_1->Name == first && item_2->Name == second) || (item_1->Name == second && item_2->Name == first))
                return Recipe{type, index};
        }
    }
    return {};
}

// Builds a fresh copy on each call, so resetting effects and inheriting leave the table's
// definition alone.
Shared<SO_Item> CraftingForgeUI::ResultOf(Recipe recipe) const {
    Shared<SO_Item> result = CopyOf(RowOf(recipe).result_item);
    const auto gear = result.As<SO_ItemEquip>();
    if (!gear) return result;
    gear->ResetEffects();
    if (recipe.type == recipeType::withSteel) {
        // The ingot may lie in either slot, so the source is the target if that is equipment, else
        // the material. If neither is, Inherit receives null and applies its plain raise.
        ForgeCraft::Inherit(gear, (target.item.As<SO_ItemEquip>() ? target.item : material.item).As<SO_ItemEquip>());
    }
    return result;
}

bool CraftingForgeUI::IsRecipeKnown(Recipe recipe) const {
    return IsFlagged(KnownKey(recipe.type), recipe.index);
}

// Decides whether an item may be offered as material for the target. Rings and finished gear are
// refused before anything else, even where a recipe exists. Unlike Evaluate, this demands that a
// recipe is already known; undiscovered pairs pass only through the ingot, gem or same-name rules.
bool CraftingForgeUI::CanCraft(const Shared<SO_Item>& item, const Shared<SO_Item>& targetItem) const {
    if (!item || !targetItem || targetItem.As<SO_ItemRing>() || ForgeCraft::IsFinished(targetItem)) return false;
    const auto gear = targetItem.As<SO_ItemEquip>();
    if (gear && (ForgeCraft::IsIngot(item) || (gear->emptySlotsCount > 0 && ForgeCraft::IsGem(item)))) return true;
    if (const auto recipe = GetItemFromRecipe(item, targetItem); recipe && IsRecipeKnown(*recipe)) return true;
    if (targetItem.As<SO_ItemTrash>() || item->Name != targetItem->Name) return false;
    const auto usable = targetItem.As<SO_ItemUsable>();
    return !usable || usable->forge_customResult;
}

ForgeCraft CraftingForgeUI::Evaluate() const {
    const std::optional<Recipe> recipe = GetItemFromRecipe(target.item, material.item);
    return ForgeCraft::Evaluate(target.item, material.item, recipe ? ResultOf(*recipe) : nullptr);
}

// Evaluates the slots afresh and pays before changing anything, so a failed payment leaves both
// items as they were.
void CraftingForgeUI::CraftingAnimation_Finish() {
    const ForgeCraft craft = Evaluate();
    if (!craft.IsCraftable() || !craft.price || !craft.price->Pay(temp_buyForGold)) return;
    menu::Play(craft.kind == Kind::gem           ? SFX_craftFinish_stone
               : target.item.As<SO_ItemUsable>() ? SFX_craftFinish_potion
                                                 : SFX_craftFinish_equipment);

    // Recording and gem insertion read both slots again, so they must run before the target is
    // replaced and the material cleared.
    if (craft.kind == Kind::recipe) RecordRecipe(*craft.result);
    if (craft.kind == Kind::gem) InsertGem();
    if (craft.kind == Kind::upgrade) CountUpgrade(craft.result.As<SO_ItemEquip>()->Quality);
    const auto brewed = craft.result.As<SO_ItemUsable>();
    // Food made by brewing is left out of the potion count but still counts as a crafted item
    // below.
    if (craft.kind == Kind::brew && !(brewed && brewed->foodType)) CountOne(crafting_potions);
    CountOne(StatisticTypes::craftingItems);

    if (craft.IsFull()) {
        target.item = craft.result;
    } else {
        // A craft that is not full keeps the target and adds the material's points to it; this
        // path needs equipment in the slot.
        target.item.As<SO_ItemEquip>()->UpdateProgress(craft.gain);
    }
    material.item = {};
    material.wasEquiped = false;
    UpdateStats();
}

void CraftingForgeUI::RecordRecipe(const SO_Item& result) {
    const std::optional<Recipe> found = GetItemFromRecipe(target.item, material.item);
    if (!found) return;  // a recipe's craft always has one
    const Recipe& recipe = *found;
    // The known flag must be read before Flag sets it below, or the first discovery would go
    // unannounced.
    if (!IsRecipeKnown(recipe)) {
        ShowNotification(Localize("UI/Warning/ForgeNewCombination"));
        if (RowOf(recipe).secretItemNotification) {
            Announce(result.Icon, "UI/Warning/ForgeUniqueItem", result.InGameTitle(),
                     Popup_NewUnlocked::Types::CraftSecretItem);
        }
    }
    Flag(KnownKey(recipe.type), recipe.index, RowCount(recipe.type));
    if (recipe.type != recipeType::duplicates)
        CountOne(recipe.type == recipeType::standart ? crafting_unique : crafting_ingots);
}

void CraftingForgeUI::InsertGem() {
    const auto gear = target.item.As<SO_ItemEquip>();
    // Random::Pick needs a candidate; GemCraft reports a gem that has none as noEffects.
    const gear_effects::List candidates = ForgeCraft::InsertableEffects(gear, material.item);
    const Shared<ItemEffect> effect = Random::Pick(candidates);
    gear_effects::List effects = gear->CurrentEffects();
    effects.push_back(effect);
    gear_effects::Assign(gear, effects);
    // The new effect takes up one empty slot, so effects and empty slots together keep their sum.
    --gear->emptySlotsCount;
    CountOne(crafting_gems);

    // Tested before the flag is written, so the popup appears the first time an effect is
    // obtained.
    if (!EffectState_Get(effect)) {
        Announce(gear_effects::IconOf(*effect), "UI/Warning/ForgeEffectUnlocked", effect->GetTitle(),
                 Popup_NewUnlocked::Types::Crafting);
    }
    Flag(kEffectsKey, PlaceOf(*effect, "EffectState_Set"), Count(allEffects));
}

// In `allEffects`, or -1.
int CraftingForgeUI::PlaceOf(const ItemEffect& effect, const char* asker) const {
    for (int index = 0; index < Count(allEffects); ++index) {
        // Effects are compared by path, so a different object for the same effect still matches.
        if (allEffects[index]->path == effect.path) return index;
    }
    Log::Error("Item Effect not found on {0}! ({1})", asker, effect.path);
    return -1;
}

bool CraftingForgeUI::EffectState_Get(const Shared<ItemEffect>& effect) const {
    // An effect missing from the list is logged and reads as undiscovered.
    return IsFlagged(kEffectsKey, PlaceOf(*effect, "EffectState_Get"));
}

RunPrice CraftingForgeUI::RemovalPrice() const {
    // The price climbs with each removal from the same item: 50 gems, then 75, then 100. The
    // target must be equipment, which callers check first.
    return {.gems = kFirstRemovalGems + kGemsPerRemoval * target.item.As<SO_ItemEquip>()->removedEffectsCount};
}

// Removes nothing yet: it remembers which effect was chosen and opens the warning, whose
// confirmation does the work.
void CraftingForgeUI::TryRemoveEffect(Shared<ItemEffect> effect) {
    const Shared<SO_ItemEquip> gear = ForgeCraft::AsGear(target.item);
    if (!gear || !effect) return;
    const gear_effects::List effects = gear->CurrentEffects();
    const auto found = std::ranges::find(effects, effect->path, [](const auto& own) { return own->path; });
    if (found == effects.end()) return;

    // The position refers to the order of CurrentEffects, which RemoveEffect_Confirm reads again,
    // so the list must not change while the warning is open.
    removalIndex_ = static_cast<int>(found - effects.begin());
    removeWarning_effectPreview->Initialize(effect, true, false);
    removeWarning_Buy->interactable = RemovalPrice().IsAffordable(false);
    removeWarning_Buy->Owner()->Find("TextPrice")->GetComponent<Label>()->SetText(ToText(RemovalPrice().gems, "0,0"));
    menu::Open(removeWarning_UI);
    Selection::Clear();
    menu::Play(sfx_onHide);
}

// The item and the index are checked before payment, so a rejected call costs nothing.
void CraftingForgeUI::RemoveEffect_Confirm() {
    const auto gear = target.item.As<SO_ItemEquip>();
    if (!gear) return Log::Error("CANT REMOVE EFFECT: ITEM IS NULL OR NOT EQUIPMENT!");
    gear_effects::List effects = gear->CurrentEffects();
    if (!HasIndex(effects, removalIndex_))
        return Log::Error("CANT REMOVE EFFECT: INDEX IS WRONG! Index: {0}", removalIndex_);
    if (!RemovalPrice().Pay(false)) return;

    // Resetting the index to -1 makes a repeated confirmation fail the index check instead of
    // paying and erasing again.
    effects.erase(effects.begin() + std::exchange(removalIndex_, -1));
    gear_effects::Assign(gear, effects);
    ++gear->emptySlotsCount;
    // Raised after the payment, so it affects the next removal's price; GetUpgradedItem and
    // Inherit carry it to the new item.
    ++gear->removedEffectsCount;
    RemoveEffect_Hide();
    CountOne(crafting_removedEffects);
    menu::Play(sfx_onRemoveEffect);
}

// GetItemFromRecipe reads the inputs' names without a null check, so a row lacking one has to be
// stopped here.
void CraftingForgeUI::Validate() const {
    const auto lacksInput = [](const ForgeItemSimple& row) { return !row.first_item; };
    if (std::ranges::any_of(customRecipes, [](const ForgeItem& row) { return !row.first_item || !row.second_item; }) ||
        std::ranges::any_of(customRecipes_Duplicates, lacksInput) ||
        std::ranges::any_of(customRecipes_WithSteel, lacksInput)) {
        throw DataError("a recipe lacks an input");
    }
}

}  // namespace gloam
