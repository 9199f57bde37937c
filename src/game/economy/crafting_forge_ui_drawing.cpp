// The forge screen, drawn anew from its two slots after every change.
#include "game/actors/character.h"
#include "game/base/perk_kind.h"
#include "game/combat/buff.h"
#include "game/combat/effect_icon.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/crafting_forge_ui_item_stat.h"
#include "game/items/bag.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_effect.h"
#include "game/items/item_effect_container.h"
#include "game/items/item_kinds.h"
#include "game/ui/menu_tools.h"
#include "platform/animation/animator.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using ItemStats = CraftingForgeUI::ItemStats;
using Kind = ForgeCraft::Kind;
using Obstacle = ForgeCraft::Obstacle;
using Numbers = std::vector<std::pair<ItemStats, float>>;

constexpr Color kIconColor = menu::Grey(0.8f);
constexpr Color kUnknownIconColor = menu::Grey(0.04f, 0.9f);
constexpr Color kPlainBackground = menu::Grey(1, 0.25f);
constexpr Color kTitleColor{1, 0.65f, 0, 1};
constexpr float kBackgroundShade = 0.1f;
// A view radius of 4 is shown as 100.
constexpr float kViewPercentPerRadius = 25;
// The enchanter's level from which effects can be taken out of gear.
constexpr int kEnchanterForRemoval = 2;

// Later tests override earlier ones: artifact or plain, then usable, then gear above common
// quality. An empty slot and common gear keep the plain background.
Color BackgroundOf(const Shared<SO_Item>& item) {
    const InventoryManager& inventory = *GameManager::Instance->Inventory;
    Color color = bag::IsArtifact(item) ? inventory.colorArtifacts : kPlainBackground;
    if (const auto usable = item.As<SO_ItemUsable>())
        color = usable->passive ? inventory.colorPassives : inventory.colorUsables;
    const auto gear = item.As<SO_ItemEquip>();
    if (gear && gear->Quality != Qualities::COMMON1) color = SO_ItemEquip::QualityColor(gear->Quality);
    // Only the colour is darkened, not the alpha. Plain white at 0.25 alpha becomes 0.9 grey at
    // the same alpha, and channels below 0.1 stop at zero.
    for (float* channel : {&color.r, &color.g, &color.b}) *channel = std::max(*channel - kBackgroundShade, 0.f);
    return color;
}

std::string Dashed(const std::string& words) {
    return Format("- {0} -", words);
}

std::string Requires(const char* building) {
    return FillSlot(Localize("UI/Other/RequiresBuildingSimple"), "BUILDING",
                    Localize(Format("Fortress/Buildings/{0}", building)));
}

// Empty when there is nothing to warn of.
std::string WarningOf(const ForgeCraft& craft) {
    switch (craft.obstacle) {
        case Obstacle::alchemist: return Requires("campForgeAlchemist");
        case Obstacle::enchanter: return Requires("campForgeEnchanter");
        // This obstacle needs equipment as the result, because the cast is used untested. The
        // result's quality is shown as the required level of the building.
        case Obstacle::forge:
            return Format("{0} ({1} {2})", Requires("campForge"), text::ToLower(Localize("UI/Words/LvlShort")),
                          craft.result.As<SO_ItemEquip>()->Quality);
        case Obstacle::noEffects: return LocalizeUpper("UI/Warning/ForgeNoEffects");
        // A closed craft whose obstacle has no message of its own still gets the general one, so
        // only open crafts are free of a warning here.
        default: return craft.IsOpen() ? "" : LocalizeUpper("UI/Warning/ForgeCantCreate");
    }
}

// The same two fields mean different things in each slot: Armor is damage for arrows, a mana
// figure for books and defence for the rest. Armor of 7.9 is shown as 7, and a shield with
// DamageDefence 0.3 shows 0.7.
Numbers NumbersOfOffHand(const SO_ItemShield& item) {
    using enum CraftingForgeUI::ItemStats;
    const float armor = std::trunc(item.Armor);
    if (item.EquipSlot == EquipmentSlots::Arrows) return {{Damage_Phys, armor}};
    if (item.EquipSlot == EquipmentSlots::Book) return {{Book_mp_mod, armor}, {Book_mp_reduce, item.DamageDefence}};
    // The field is the share of a blow that gets through; the row shows what is stopped, as the inventory does.
    return {{Defence_Phys, armor}, {Defence_Shield, 1 - item.DamageDefence}};
}

// The numbers in the order of their rows. Usables with an effect give value and time, and gear
// gives its quality followed by up to two numbers of its kind. Gear that matches none of the four
// casts shows quality alone, and other items give an empty list.
Numbers NumbersOf(const Shared<SO_Item>& item) {
    using enum CraftingForgeUI::ItemStats;
    if (const auto usable = item.As<SO_ItemUsable>(); usable && usable->effect) {
        return {{UsableValue, std::trunc(usable->effect->value)}, {UsableTime, usable->effect->time}};
    }
    const auto gear = item.As<SO_ItemEquip>();
    if (!gear) return {};
    Numbers numbers;
    if (const auto head = item.As<SO_ItemHead>())
        numbers = {{Defence_Phys, head->Armor}, {FoV_main, head->FOW_main * kViewPercentPerRadius}};
    if (const auto body = item.As<SO_ItemBody>())
        numbers = {{Defence_Phys, body->Armor}, {Speed_movement, body->Speed}};
    if (const auto weapon = item.As<SO_ItemWeapon>())
        numbers = {{Damage_Phys, std::trunc(weapon->MiddleDamage())}, {Speed_attack, weapon->SpeedAttack()}};
    if (const auto offHand = item.As<SO_ItemShield>()) numbers = NumbersOfOffHand(*offHand);
    // Added last because the assignments above replace the whole list, but put in front so that
    // quality is the first row.
    numbers.insert(numbers.begin(), {Quality, static_cast<float>(gear->Quality)});
    return numbers;
}

// No amount leaves the label blank, zero shows a dash, and a positive amount is written out. The
// button stays visible and is only disabled when it cannot be paid.
void ShowPrice(Button& button, std::optional<int> amount, bool payable) {
    button.interactable = payable;
    button.Owner()
        ->Find("TextPrice")
        ->GetComponent<Label>()
        ->SetText(!amount       ? ""
                  : *amount > 0 ? AmountText(*amount)
                                : "-");
}

}  // namespace

void CraftingForgeUI::UpdateStats() {
    // The craft is worked out once and handed to each step, so title, bars and prices speak of the
    // same result.
    const ForgeCraft craft = Evaluate();
    DrawSlot(target);
    DrawSlot(material);
    // A material can be picked only once something lies in the forge. Select relies on this button
    // being hidden otherwise.
    menu::Show(material.button, HasAnyItem());
    DrawTitle(craft);
    DrawProgress(craft);
    DrawPreview(craft);

    // DrawGemEffects reads the material as a gem without testing it, so it may run only for this
    // kind. Exactly one of the two roots is active at a time.
    const bool showsGem = craft.kind == Kind::gem && craft.obstacle != Obstacle::enchanter;
    effectsRoot_statsUp->SetActive(showsGem);
    statsRoot->SetActive(!showsGem);
    showsGem ? DrawGemEffects() : DrawStatRows(craft);
    DrawDescription(craft);
    DrawPrices(craft);
}

void CraftingForgeUI::ShowNotification(const std::string& text) const {
    text_notification->SetText(text);
    text_notification->GetComponentInParent<Animator>()->SetTrigger("Play");
}

// Title, preview and description all ask this, so that a recipe the player has not found yet is
// hidden in the same cases. A pair that matches no row counts as not unknown.
bool CraftingForgeUI::ShowsUnknownRecipe(const ForgeCraft& craft) const {
    if (craft.kind != Kind::recipe) return false;
    const std::optional<Recipe> recipe = GetItemFromRecipe(target.item, material.item);
    return recipe && !IsRecipeKnown(*recipe);
}

void CraftingForgeUI::DrawSlot(const Slot& slot) const {
    slot.icon->sprite = slot.item ? slot.item->Icon : nullptr;
    slot.icon->color = kIconColor;
    slot.background->color = BackgroundOf(slot.item);
    slot.emptyHint->SetActive(!slot.item);
    // Without this, each redraw would add another set of icons to the old ones.
    menu::Clear(slot.effects);
    if (const Shared<SO_ItemEquip> gear = ForgeCraft::AsGear(slot.item)) {
        for (const Shared<ItemEffect>& effect : gear->CurrentEffects())
            Instantiate(effectIconTemplate, slot.effects)->Init(effect);
    }
    const auto usable = slot.item.As<SO_ItemUsable>();
    if (usable && usable->effect) Instantiate(effectIconTemplate, slot.effects)->Init(usable->effect, false);
}

void CraftingForgeUI::DrawTitle(const ForgeCraft& craft) const {
    const bool paired = target.item && material.item;
    // With a slot still empty no warning is asked for, so the hint to add an item stays in the
    // normal colour.
    const std::string warning = paired ? WarningOf(craft) : "";
    // The colour is set before the early returns, or red from an earlier pair would remain.
    text_itemTitle->color = warning.empty() ? kTitleColor : colors::kRed;
    if (!paired) return text_itemTitle->SetText(Dashed(LocalizeUpper("UI/Warning/ForgeAddItem")));
    if (!warning.empty()) return text_itemTitle->SetText(Dashed(warning));
    if (ShowsUnknownRecipe(craft)) return text_itemTitle->SetText(Dashed("? ? ?"));
    // The order of the tests above matters: a warning comes before the question marks, and both
    // come before the name. Without a result the target's name is shown.
    const std::string title = (craft.result ? craft.result : target.item)->InGameTitle();
    text_itemTitle->SetText(craft.kind == Kind::brew ? title : text::ToUpper(title));
}

// Two bars lie together: img_progress for the points owned and img_progress_temp for what the
// craft would bring. With 2 points of 5 and a gain of 4 the text ends in "(+4)", the first bar
// fills to 0.4 and the second to 1, since 6 / 5 is clamped.
void CraftingForgeUI::DrawProgress(const ForgeCraft& craft) const {
    const auto show = [this](const std::string& words, float owned, float promised) {
        text_upgradeProgress->SetText(words.empty() ? "" : Format("{0}: {1}", Localize("UI/Words/Progress"), words));
        img_progress->fillAmount = Clamp01(owned);
        img_progress_temp->fillAmount = Clamp01(promised);
    };
    const auto orange = [](const std::string& words) { return Format("<color=orange>{0}</color>", words); };
    if (ForgeCraft::IsFinished(target.item))
        return show(orange(text::ToLower(Localize("UI/Warning/ForgeFinished"))), 1, 1);
    // A recipe makes another item, so the target's own progress does not count: nothing is owned
    // and the whole bar is promised.
    if (craft.kind == Kind::recipe) return show(orange(text::ToLower(Localize("UI/Words/NewItem"))), 0, 1);
    const Shared<SO_ItemEquip> gear = ForgeCraft::AsGear(target.item);
    if (!gear && !craft.considered) return show("", 0, 0);

    const float progress = gear ? gear->upgradeProgress : 0;
    // A target that is no gear is shown as 0 of 1, which also keeps the divisions below from
    // having a zero divisor.
    const float needed = gear ? gear->NextQualityProgress() : 1;
    // A craft that is not open promises nothing, so both bars end at the same point.
    const int gain = craft.IsOpen() ? craft.gain : 0;
    show(Format("{0} {1} {2}", progress, Localize("UI/Words/ofCount"), needed) +
             (gain > 0 ? orange(Format(" (+{0})", gain)) : ""),
         progress / needed, (progress + gain) / needed);
}

void CraftingForgeUI::DrawPreview(const ForgeCraft& craft) const {
    img_resultPreview->Owner()->SetLocalScale(1);  // A hammer blow may have been cut short.
    // The tint needs only a result, while the icon below also needs the craft to be open.
    img_resultPreview_BG->color = BackgroundOf(craft.result);
    img_resultPreview->sprite = craft.IsOpen() && craft.result ? craft.result->Icon : nullptr;
    // PlayCraft fades and greys this picture, so its colour has to be set again on each redraw.
    img_resultPreview->color = ShowsUnknownRecipe(craft) ? kUnknownIconColor : kIconColor;
    text_itemPlus->SetText(craft.IsOpen() ? "+" : "x");
    text_itemPlus->color = craft.IsOpen() ? colors::kWhite : colors::kRed;
    menu::Show(text_itemPlus, HasAnyItem());
}

// Lists what the gem in the material slot could add to the target, leaving out effects that do not
// suit it.
void CraftingForgeUI::DrawGemEffects() const {
    menu::Clear(effectsRoot_statsUp);
    const auto gear = target.item.As<SO_ItemEquip>();
    for (const Shared<ItemEffect>& effect : material.item.As<SO_ItemTrash>()->GemEffects) {
        if (!gear_effects::Suits(gear, effect)) continue;
        ItemEffectContainer& line = *Instantiate(effectLineTemplate, effectsRoot_statsUp);
        // An effect not seen before stays hidden. The loop moves on at once, because the title
        // below would give away its kind.
        if (!EffectState_Get(effect)) {
            line.InitializeHiddenEffect(effect);
            continue;
        }
        line.Initialize(effect, true, false);
        const std::string held = Format("<color=red> ({0})</color>", Localize("UI/Warning/ForgeAlreadyAdded"));
        // An effect of a kind that the gear already has is marked in red, and the others get their
        // kind in brackets.
        line.Title->SetText(line.Title->Text() + (gear_effects::HasKindOf(gear, effect)
                                                      ? held
                                                      : ItemEffectContainer::KindInBrackets(effect)));
    }
}

void CraftingForgeUI::DrawStatRows(const ForgeCraft& craft) const {
    // Clearing comes before the early returns, so rows of an item that was taken out do not stay
    // behind.
    menu::Clear(statsRoot);
    const auto usable = target.item.As<SO_ItemUsable>();
    // Rows are drawn for gear and for usables without a forge_customResult. Anything else in the
    // target slot, or nothing, leaves the list empty.
    if (usable ? !usable->forge_customResult : !ForgeCraft::AsGear(target.item)) return;
    // A gem shows what it would add, and without the enchanter nothing at all.
    if (craft.kind == Kind::gem) return;

    // For a recipe the rows show the new item's own numbers. For other crafts they show the
    // target's, with the result's beside them when the craft is open.
    const bool isNew = craft.kind == Kind::recipe;
    const Numbers next = craft.IsOpen() && !isNew ? NumbersOf(craft.result) : Numbers();
    for (const auto& [stat, value] : NumbersOf(isNew ? craft.result : target.item)) {
        // A usable whose effect has no duration gets no row for it.
        if (stat == ItemStats::UsableTime && value == 0) continue;
        // Matched by stat and not by position, since the two lists need not have the same rows. A
        // weapon going from 10 to 12 damage passes 10 and 12, and a stat without a partner passes
        // kNoValue.
        const auto promised = std::ranges::find(next, stat, &Numbers::value_type::first);
        Instantiate(statRowTemplate, statsRoot)
            ->SetValue(stat, value, promised == next.end() ? CraftingForgeUI_ItemStat::kNoValue : promised->second,
                       isNew);
    }
}

void CraftingForgeUI::DrawDescription(const ForgeCraft& craft) const {
    const bool unknown = ShowsUnknownRecipe(craft);
    // Before there is a result the target describes itself. With neither, the text is empty and
    // its label is hidden.
    const Shared<SO_Item> item = craft.result ? craft.result : target.item;
    text_description->SetText(unknown ? Format("<i><color=yellow>{0}</color></i>", Localize("UI/Warning/ForgeCombine"))
                              : item  ? item->GetDescription(false)
                                      : "");
    menu::Show(text_description, !text_description->text.empty());
    menu::Clear(effectsRoot);
    DrawItemEffectsInContainer(item, unknown);
}

void CraftingForgeUI::DrawItemEffectsInContainer(const Shared<SO_Item>& item, bool unknownItem) const {
    // The line is returned so that the branch for gear can still set its removal button.
    const auto addLine = [&](const Shared<ItemEffect>& effect) {
        const Ref<ItemEffectContainer> line = Instantiate(effectLineTemplate, effectsRoot);
        unknownItem ? line->InitializeHiddenEffect(effect) : line->Initialize(effect, true, false);
        return line;
    };
    if (const Shared<SO_ItemEquip> gear = ForgeCraft::AsGear(item)) {
        // Effects can be removed only while no material is in the forge, and those that belong to
        // the gear by default never get the button.
        const bool removable =
            !material.item && FileBasedPrefs::GetInt("bld_campForgeEnchanter") >= kEnchanterForRemoval;
        for (const Shared<ItemEffect>& effect : gear->CurrentEffects()) {
            addLine(effect)->EnableRemoveEffectButton(removable && !gear_effects::IsDefault(gear, *effect));
        }
        // Each free slot gets its own line: an emptySlotsCount of 2 adds two empty lines below the
        // effects.
        for (int slot = 0; slot < gear->emptySlotsCount; ++slot)
            Instantiate(effectLineTemplate, effectsRoot)->InitializeEmpty();
    } else if (bag::IsArtifact(item)) {
        for (const auto& effect : item.As<SO_ItemTrash>()->ArtEffects) addLine(effect);
    } else if (const auto usable = item.As<SO_ItemUsable>(); usable && usable->effect) {
        ItemEffectContainer& line = *Instantiate(effectLineTemplate, effectsRoot);
        // The potency depends on who drinks it, so hero_ must be set. Show does that before its
        // first UpdateStats.
        unknownItem ? line.InitializeHiddenEffect({}) : line.Initialize(usable->effect, usable->PotencyFor(*hero_));
    }
}

// Without a price both labels are blank and both buttons disabled, and the test of price must come
// before IsAffordable reads it. Gold and gems are judged separately, so one button may be open
// while the other is not.
void CraftingForgeUI::DrawPrices(const ForgeCraft& craft) const {
    const auto& price = craft.price;
    ShowPrice(*btn_buy_gold, price ? std::optional(price->gold) : std::nullopt,
              craft.IsCraftable() && price && price->IsAffordable(true));
    ShowPrice(*btn_buy_gems, price ? std::optional(price->gems) : std::nullopt,
              craft.IsCraftable() && price && price->IsAffordable(false));
}

}  // namespace gloam
