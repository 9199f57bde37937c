/*
 * Turns one entry of an effect list into an icon, a title and a description. Each initialiser
 * builds the texts for its kind of entry and hands them to Fill, which writes them to the widgets.
 * Those for enchantments and curses also keep the effect in tempEffect, which Btn_RemoveEffect
 * later passes to the forge. The ones for buffs, debuffs, behaviors, empty rows and hidden effects
 * leave tempEffect as it was.
 */
#include "game/items/item_effect_container.h"

#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/core/texts.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/item_effect.h"
#include "game/ui/tip_on_select.h"
#include "game/world/ai_behavior_data.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ItemEffectContainer, Component) {
    FIELDS(Icon, Title, Description, removeEffectButton);
    METHODS(Btn_RemoveEffect);
}

namespace {

constexpr Vec2 kTipOffset{0, 50};

// The placeholder icons belong to the forge screen, so without one the caller's fallback is
// returned. A null effect gets the potion icon and must be handled before the casts.
Shared<Sprite> UnknownIcon(const Shared<ItemEffect>& effect, Shared<Sprite> otherwise) {
    const Ref<CraftingForgeUI> forge = CraftingForgeUI::Instance;
    if (!forge) return otherwise;
    if (!effect) return forge->unknownEffectIcon_Potion;
    if (effect.As<ItemEffectArtifact>()) return forge->unknownEffectIcon_Artifact;
    if (effect.As<ItemEffectArmor>()) return forge->unknownEffectIcon_Armor;
    return effect.As<ItemEffectWeapon>() ? forge->unknownEffectIcon_Weapon : otherwise;
}

}  // namespace

void ItemEffectContainer::Fill(Shared<Sprite> icon, const std::string& title, const std::string& description) {
    // A row that InitializeEmpty blanked earlier has its icon switched off, so every fill turns it
    // on again.
    Icon->SetEnabled(true);
    Icon->sprite = icon;
    if (Title) Title->SetText(title);
    if (Description) Description->SetText(description);
}

void ItemEffectContainer::Initialize(Shared<ItemEffect> effect, bool multipleEffect, bool showTooltip) {
    tempEffect = effect;
    const Shared<Buff>& buff = effect->effectBuff;
    // The buff's icon and description replace the effect's own only when the flag is set and a
    // buff is present; the title still comes from the effect.
    const bool throughBuff = effect->UseEffectDescription && buff;
    const auto power = effect.As<ItemEffectArtifact>();
    std::string description = throughBuff ? Format(buff->GetDescription(), buff->value, buff->value)
                                          : Format(effect->descriptionLocalized.Text(), power ? power->value : 0);
    // The smaller grey line is added only for an effect with a buff, and only when multipleEffect
    // is off.
    if (!multipleEffect && buff) {
        description +=
            Format("\n<color=GREY><size=16>{0}</size></color>",
                   Localize(throughBuff ? "Items/Descriptions/effectNotFound" : "Items/Descriptions/effectsNotStack"));
    }
    Fill(throughBuff ? buff->icon : effect->Icon, effect->GetTitle(), description);
    if (!showTooltip) return;

    const Ref<TipOnSelect> tip = Icon->Owner()->AddComponent<TipOnSelect>();
    tip->textLocalized = effect->titleLocalized;
    tip->customOffset = kTipOffset;
    tip->left = true;
    // The tip sits on the icon's own object, so the icon has to react to the pointer.
    Icon->SetHitTarget(true);
}

// Anything but an artifact goes through the fuller overload, without the grey line or a tooltip.
// Its title is then overwritten, because GetTitle adds postfixes and this row wants the plain
// title followed by TitleMod.
void ItemEffectContainer::Initialize(Shared<ItemEffect> effect, const std::string& TitleMod) {
    const auto power = effect.As<ItemEffectArtifact>();
    if (!power) {
        Initialize(effect, true, false);
        if (Title) Title->SetText(effect->titleLocalized.Text() + TitleMod);
        return;
    }
    // A power is told by its own text, with the numbers of its level when it has one.
    tempEffect = effect;
    const std::string& text = effect->descriptionLocalized.Text();
    const ItemEffectArtifact::ItemEffectLvl level = power->Level();
    // In the text {0} is always the artifact's base value. The level's three numbers follow as {1}
    // to {3}, and are passed only if customLvls has an entry for the level. A value of 5 with a
    // level of 10, 20 and 0 fills {0} with 5 and {1} with 10.
    Fill(effect->Icon, effect->titleLocalized.Text() + TitleMod,
         HasIndex(power->customLvls, power->customLvl)
             ? Format(text, power->value, level.value1, level.value2, level.value3)
             : Format(text, power->value));
}

void ItemEffectContainer::Initialize(Shared<ItemEffectCurse> effect, const std::string& TitleMod) {
    tempEffect = effect;
    Fill(effect->Icon, effect->titleLocalized.Text() + TitleMod,
         Format(effect->descriptionLocalized.Text(), effect->value));
    if (Title) Title->color = colors::kRed;
    // The frame is looked for on the parent of the icon's object; a parent without an Image is
    // left as it is.
    if (const Ref<Image> frame = Icon->Owner()->Parent()->GetComponent<Image>()) frame->color = colors::kRed;
}

void ItemEffectContainer::Initialize(Shared<Buff> effect, float valueMod) {
    // The scaled value is cut, not rounded: 15 at 1.5 gives 22. It turns yellow whenever the
    // modifier is not exactly 1, so the player sees that the number differs from the buff's own.
    const std::string value = ToText(TruncateToInt(effect->value * valueMod));
    Fill(effect->icon, effect->FullTitle(),
         Format(effect->GetDescription(), valueMod == 1 ? value : "<color=yellow>" + value + "</color>", effect->time));
}

// Debuffs are shown at their own strength and duration, with no modifier.
void ItemEffectContainer::Initialize(Shared<Debuff> effect) {
    Fill(effect->icon, effect->titleLocalized.Text(),
         Format(effect->descriptionLocalized.Text(), effect->value, effect->time));
}

// Both behavior enums go through their enumerators' names, so renaming an enumerator changes the
// name that the title and description are looked up by.
void ItemEffectContainer::Initialize(AIBehavior beh, const AIBehaviorData& behaviourData) {
    ShowBehavior(EnumName(beh), behaviourData);
}

void ItemEffectContainer::Initialize(AIExtraBehavior beh, const AIBehaviorData& behaviourData) {
    ShowBehavior(EnumName(beh), behaviourData);
}

void ItemEffectContainer::ShowBehavior(const std::string& name, const AIBehaviorData& data) {
    Fill(data.icon, AIBehaviorData::Title(name), AIBehaviorData::Description(name));
}

void ItemEffectContainer::InitializeEmpty() {
    Fill({}, Format("- {0} -", Localize("UI/Words/Empty")), "");
    // Has to follow Fill, which would switch the icon back on.
    Icon->SetEnabled(false);
}

// The kind is found by casting, and an effect of no listed class, such as a curse, gives an empty
// text that callers can append as it stands.
std::string ItemEffectContainer::KindInBrackets(Shared<ItemEffect> effect) {
    const char* term = effect.As<ItemEffectArtifact>() ? "Effects/Artifacts/ArtifactEffect"
                       : effect.As<ItemEffectArmor>()  ? "Items/EquipmentClass/Equipment"
                       : effect.As<ItemEffectWeapon>() ? "Items/EquipmentClass/Weapon"
                                                       : nullptr;
    return term ? Format(" ({0})", Localize(term)) : "";
}

void ItemEffectContainer::InitializeHiddenEffect(Shared<ItemEffect> effect) {
    // The row's present sprite serves as the fallback icon. The title names the kind but not the
    // effect, for example "- Unknown (Weapon) -" in English.
    Fill(UnknownIcon(effect, Icon->sprite), Format("- {0}{1} -", Localize("UI/Words/Unknown"), KindInBrackets(effect)),
         Format("<color=grey>{0}</color>", Localize("Items/Descriptions/effectNotFound")));
}

void ItemEffectContainer::EnableRemoveEffectButton(bool show) {
    // A template without the button is accepted, and the call then does nothing.
    if (removeEffectButton) removeEffectButton->SetActive(show);
}

void ItemEffectContainer::Btn_RemoveEffect() {
    // Acts on the effect last stored by an initialiser, and does nothing while no forge screen
    // exists.
    if (CraftingForgeUI::Instance) CraftingForgeUI::Instance->TryRemoveEffect(tempEffect);
}

}  // namespace gloam
