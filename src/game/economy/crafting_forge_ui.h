// The forge: a target and a material become a better or a new item, for the run's gold or gems. Every location has
// one, closed, since item details ask it which effects of gems the player has seen.
// The two slots own their items while the screen is open, and every way of leaving it gives them back.
#pragma once

#include "game/core/serialized_dictionary.h"
#include "game/economy/forge_craft.h"
#include "platform/scene/scene.h"

namespace gloam {

class Animator;
class AudioClip;
class Button;
class Character;
class CraftingForgeUI_ItemStat;
class EffectIcon;
class Image;
class ItemEffectContainer;
class Label;
class Scrollbar;

// A recipe whose second input goes without saying.
struct ForgeItemSimple {
    Shared<SO_Item> first_item, result_item;
    bool secretItemNotification = false;
};

// A recipe of two different items, in either order.
struct ForgeItem : ForgeItemSimple {
    Shared<SO_Item> second_item;
};

class CraftingForgeUI : public Component {
public:
    enum class recipeType { standart, duplicates, withSteel };
    enum class ItemStats {
        Quality,
        Damage_Phys,
        Speed_attack,
        Speed_movement,
        Defence_Phys,
        FoV_main,
        UsableValue,
        UsableTime,
        Defence_Shield,
        Book_mp_mod,
        Book_mp_reduce
    };
    using Sounds = std::vector<Shared<AudioClip>>;

    struct Recipe {
        recipeType type;
        int index;
    };

    struct Slot {
        Ref<Button> button;
        Ref<Image> icon, background;
        Ref<SceneObject> emptyHint, effects;
        Shared<SO_Item> item;
        bool wasEquiped = false;
    };

    static inline Ref<CraftingForgeUI> Instance;

    // What is known of these four is stored by position, so new entries go at the end.
    std::vector<ForgeItem> customRecipes;
    std::vector<ForgeItemSimple> customRecipes_Duplicates;  // Two of a kind.
    std::vector<ForgeItemSimple> customRecipes_WithSteel;   // With silver, despite the name.
    std::vector<Shared<ItemEffect>> allEffects;

    Ref<SceneObject> UI;
    Slot target, material;
    Ref<Image> img_resultPreview, img_resultPreview_BG, img_progress, img_progress_temp;
    Ref<Label> text_notification, text_itemPlus, text_itemTitle, text_upgradeProgress, text_description;
    Ref<SceneObject> statsRoot, effectsRoot, effectsRoot_statsUp;
    Ref<Scrollbar> scroll_effectsLeft, scroll_effectsRight;
    Ref<Button> btn_buy_gold, btn_buy_gems;
    Ref<Animator> anim_hammers;
    Ref<SceneObject> lockscreen;
    Ref<SceneObject> removeWarning_UI;
    Ref<ItemEffectContainer> removeWarning_effectPreview;
    Ref<Button> removeWarning_Buy;

    Ref<EffectIcon> effectIconTemplate;
    Ref<CraftingForgeUI_ItemStat> statRowTemplate;
    Ref<ItemEffectContainer> effectLineTemplate;
    SerializedDictionary<ItemStats, Shared<Sprite>> itemStatIcons;
    Shared<Sprite> unknownEffectIcon_Armor, unknownEffectIcon_Weapon, unknownEffectIcon_Potion,
        unknownEffectIcon_Artifact;
    Shared<AudioClip> sfx_onShow, sfx_onHide, sfx_onRemoveEffect;
    Sounds SFX_craftStart_equipment, SFX_craftStart_stone, SFX_craftStart_potion;
    Sounds SFX_craftFinish_equipment, SFX_craftFinish_stone, SFX_craftFinish_potion;

    bool temp_buyForGold = true;
    float waitDelay = 0;  // The real time before which input is ignored.

    // Opening, closing and filling the slots (crafting_forge_ui.cpp)
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    bool IsShowing() const { return UI && UI->ActiveInHierarchy(); }
    void Show(int playerID);
    void Hide();
    // Closes an open forge without changing the screen state, because the run is saved or moves on.
    static void Interrupt();
    void SelectForgeItem(bool first);
    // What was picked in the inventory, or nothing when that was closed.
    void ReturnItem(Shared<SO_Item> item, bool wasEquiped);
    void Btn_CreateNewItem(bool buyForGold);
    void RemoveEffect_Hide();

    // Recipes, crafting and what is remembered (crafting_forge_ui_rules.cpp)
    bool HasAnyItem() const { return target.item || material.item; }
    // Whether the item is known to suit the target; only a hint, since any pair may be tried.
    bool CanCraft(const Shared<SO_Item>& item) const { return CanCraft(item, target.item); }
    bool CanCraft(const Shared<SO_Item>& item, const Shared<SO_Item>& targetItem) const;
    std::optional<Recipe> GetItemFromRecipe(const Shared<SO_Item>& item_1, const Shared<SO_Item>& item_2) const;
    bool IsRecipeKnown(Recipe recipe) const;
    bool EffectState_Get(const Shared<ItemEffect>& effect) const;
    ForgeCraft Evaluate() const;
    void CraftingAnimation_Finish();
    void TryRemoveEffect(Shared<ItemEffect> effect);
    void RemoveEffect_Confirm();
    void Validate() const override;

    // Drawing (crafting_forge_ui_drawing.cpp)
    void UpdateStats();
    void ShowNotification(const std::string& text) const;

private:
    void IgnoreInputFor(float seconds);
    void Select(const Slot& slot) const;
    void GiveBack(Slot& slot, bool announce);
    void ReadPad();
    Routine CraftingAnimation();

    const ForgeItemSimple& RowOf(Recipe recipe) const;
    int RowCount(recipeType type) const;
    Shared<SO_Item> ResultOf(Recipe recipe) const;
    int PlaceOf(const ItemEffect& effect, const char* asker) const;
    void RecordRecipe(const SO_Item& result);
    void InsertGem();
    RunPrice RemovalPrice() const;

    bool ShowsUnknownRecipe(const ForgeCraft& craft) const;
    void DrawSlot(const Slot& slot) const;
    void DrawTitle(const ForgeCraft& craft) const;
    void DrawProgress(const ForgeCraft& craft) const;
    void DrawPreview(const ForgeCraft& craft) const;
    void DrawGemEffects() const;
    void DrawStatRows(const ForgeCraft& craft) const;
    void DrawDescription(const ForgeCraft& craft) const;
    void DrawItemEffectsInContainer(const Shared<SO_Item>& item, bool unknownItem) const;
    void DrawPrices(const ForgeCraft& craft) const;

    // The animation (crafting_forge_ui_animation.cpp)
    Routine PlayCraft();
    Routine FillBar(ForgeCraft craft, bool hammered);
    static void Shade(const std::vector<Ref<Image>>& pictures, const std::vector<Ref<Image>>& backgrounds, float alpha);
    Routine Fade(float from, float to, float speed, std::vector<Ref<Image>> pictures,
                 std::vector<Ref<Image>> backgrounds);

    Ref<Character> hero_;
    bool picksTarget_ = true;
    int removalIndex_ = -1;
};

}  // namespace gloam
