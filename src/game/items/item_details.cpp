/*
 * Fills a panel with one item's title, description, stat lines and effect lines, and colours the
 * differences from what the hero wears. Show first runs Reset, then sets the title, and the
 * equipment and class steps append their lines through a few small helpers. Order matters: lines
 * appear as they are added, and later steps read the title and description set by earlier ones.
 * Stat lines are pooled and counted by lineTempIndex_, while effect lines are destroyed and built
 * anew. The list's backdrop follows a moment later, from a routine.
 */
#include "game/items/item_details.h"

#include "game/actors/character.h"
#include "game/combat/buff.h"
#include "game/core/texts.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/item_effect.h"
#include "game/items/item_effect_container.h"
#include "game/items/item_kinds.h"
#include "game/ui/text_line_label.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ItemDetails, Component) {
    FIELDS(header, detTitle, detDetails, detLinePrefab, detLinesRoot, statIcons, det_EfListTitle, EffectsContainer,
           EffectGO, EffectsPreviewContainer, EffectPreviewGo, EffectsScrollDarkBg);
}

namespace {

// By ItemDetails::Stat.
constexpr std::array kStatTerms{"Price",
                                "Quality",
                                "Damage_short",
                                "Speed_short",
                                "Crit_short",
                                "ArmorDefence_short",
                                "ShieldDefence_short",
                                "ManaMod_short",
                                "Manareduce_short",
                                "Speed_short",
                                "HelmetView_short"};
// A speed of 0.3 reads +15%.
constexpr float kPercentPerSpeed = 50;
constexpr float kBackdropDelay = 0.05f;
constexpr float kBackdropAlpha = 0.2f;
// A radius of 4 reads 100%.
constexpr float kPercentPerViewRadius = 25;

// Products of floats leave crumbs in the seventh digit, which no player wants to read.
std::string Plain(float value) {
    return ToText(value, "0.##");
}

std::string Signed(float value) {
    // A negative number brings its own minus from Plain, and zero stays without a sign.
    return (value > 0 ? "+" : "") + Plain(value);
}

std::string FractionAware(float value) {
    // Whole numbers lose the decimal and others keep exactly one: 12 reads 12, and 11.5 reads
    // 11.5.
    return value == std::trunc(value) ? Plain(value) : ToText(value, "F1");
}

std::string Suffix(bool gained, const std::string& magnitude, std::string_view unit, bool inverted) {
    // The colour follows the gain alone, and the sign follows the gain unless inverted. A gain of
    // 5 reads a green +5, or a green -5 when inverted; a loss of 5 then reads a red +5.
    return Format(" <color={0}>({1}{2}{3})</color>", gained ? "green" : "red", gained != inverted ? "+" : "-",
                  magnitude, unit);
}

// Green for a gain and red for a loss; nothing when there is neither. Where more is shown as less, the signs swap.
std::string Difference(float gain, std::string_view style, std::string_view unit = "", bool inverted = false) {
    // The empty result also tells AddOptionalLine that there is nothing to compare.
    if (gain == 0) return {};
    return Suffix(gain > 0, ToText(std::abs(gain), style), unit, inverted);
}

// The same in whole units, cut toward zero: a gain of 37.5 reads 37.
std::string WholeDifference(float gain, std::string_view unit) {
    if (gain == 0) return {};
    return Suffix(gain > 0, ToText(static_cast<int>(std::abs(gain))), unit, false);
}

// An item that has nothing to be compared with is compared with itself.
template <class Kind>
const Kind& Rival(const Shared<Kind>& item, const Shared<Kind>& worn, bool compare) {
    // Against itself every subtraction gives zero, so the callers need no separate path for an
    // item without a rival. The reference is borrowed from one of the two arguments, which must
    // outlive it.
    return compare && worn ? *worn : *item;
}

std::string InBrackets(const std::string& text) {
    return " (" + text + ")";
}

}  // namespace

void ItemDetails::Reset() {
    detTitle->SetText("");
    detDetails->SetText("");
    // Stat lines are only hidden here. DetLinesAdd takes them again from the first one on, so the
    // index must return to zero together with the hiding.
    lineTempIndex_ = 0;
    for (const Ref<SceneObject>& line : detLinesRoot->Children()) line->SetActive(false);
    for (const Ref<SceneObject>& list : {EffectsContainer, EffectsPreviewContainer}) {
        for (const Ref<SceneObject>& line : list->Children()) {
            // The description may sit among the effect lines and has to survive, since Show writes
            // into it again.
            if (line != detDetails->Owner()) DestroyNow(line);
        }
    }
    // Puts the list back where it was before any scrolling for the previous item.
    Widget::Of(EffectsContainer)->offset = {};
    ShowEffectHeading(false);
}

void ItemDetails::Show(Shared<SO_Item> item, Ref<Character> hero, bool compare) {
    Reset();
    // The routine is started before the list is filled, and its delay lets the rest of Show run
    // before it counts the lines. It is not started on a panel that is hidden.
    if (EffectsScrollDarkBg && Owner()->ActiveInHierarchy()) Start(UpdateEffectBG());
    header->SetActive(static_cast<bool>(item));
    EffectsContainer->Parent()->SetActive(static_cast<bool>(item));
    if (!item) return;

    const auto gear = item.As<SO_ItemEquip>();
    const auto stack = item.As<SO_ItemUsable>();
    // A stack of three gets " (x3)" after its title, and a single piece gets nothing. The title is
    // set first because the curse and trash lines quote it in brackets.
    detTitle->SetText(item->InGameTitle() + (stack && stack->count > 1 ? Format(" (x{0})", stack->count) : ""));
    detDetails->SetText(item->GetDescription(false));
    if (item->wasCreatedInFortress) AddNote("\n\n", "YELLOW", "Items/Descriptions/createdInFortress");
    // Quality comes first, then the price, then the numbers of the item's class: the order of
    // these calls is the order of the lines on the panel.
    if (gear) ShowEquipment(*gear);
    if (const int price = item->PriceSell(); price != 0)
        DetLinesAdd(Stat::price, Format("{0} {1}", price, Localize("UI/Words/forCoins")));
    // The hero is dereferenced even when nothing is compared, so an item may only be shown
    // together with a hero.
    ShowClassLines(item, *hero, compare);
    for (const auto& curse : item->curseEffects) AddEffectLine().Initialize(curse, InBrackets(detTitle->text));
    // Decided last, because the steps above may still add notes to an empty description. Blank
    // text hides the whole object.
    detDetails->Owner()->SetActive(!text::Trim(detDetails->text).empty());
}

Routine ItemDetails::UpdateEffectBG() {
    co_await RealSeconds(kBackdropDelay);
    // The description counts as one child of the list, so more than one means that there are
    // effect lines. The colour is written in both cases, which clears the backdrop left by an
    // earlier item.
    EffectsScrollDarkBg->color = colors::kBlack.WithAlpha(EffectsContainer->ChildCount() > 1 ? kBackdropAlpha : 0);
}

void ItemDetails::Scroll(float amount) {
    const Ref<Scrollbar> bar = EffectsContainer->GetComponentInParent<ScrollView>()->verticalBar;
    // The amount is added to the bar's value as it is, and an inactive bar ignores it.
    if (amount != 0 && bar->Owner()->ActiveInHierarchy()) bar->SetValue(bar->value + amount);
}

void ItemDetails::AddNote(std::string_view separator, std::string_view color, std::string_view term) {
    // The separator is used only between two texts, so a note that opens the description does not
    // start with blank lines. This is a reference to the label's own text, and Format builds the
    // new string before SetText replaces it.
    const std::string& before = detDetails->text;
    detDetails->SetText(
        Format("{0}{1}<color={2}>{3}</color>", before, before.empty() ? "" : separator, color, Localize(term)));
}

void ItemDetails::DetLinesAdd(Stat stat, const std::string& value) {
    // The pool grows by one when every line is in use. The new line becomes the last child, which
    // is just where the index points.
    if (lineTempIndex_ == detLinesRoot->ChildCount()) Instantiate(detLinePrefab, detLinesRoot);
    const Ref<SceneObject> line = detLinesRoot->Child(lineTempIndex_++);
    // The same number picks the term and the icon, so the order of Stat, kStatTerms and statIcons
    // must change together. A missing icon fails in at().
    const int index = static_cast<int>(stat);
    line->SetActive(true);
    line->GetComponent<TextLineLabel>()->UpdateData(Localize(Format("UI/Inventory/{0}", kStatTerms[index])) + ":",
                                                    value, statIcons.at(index));
}

// A number that is zero gets a line only to show what would be lost.
void ItemDetails::AddOptionalLine(Stat stat, float value, const std::string& text, const std::string& difference) {
    if (value != 0 || !difference.empty()) DetLinesAdd(stat, text + difference);
}

ItemEffectContainer& ItemDetails::AddEffectLine() {
    return *Instantiate(EffectGO, EffectsContainer)->GetComponent<ItemEffectContainer>();
}

ItemEffectContainer& ItemDetails::AddPreview() {
    return *Instantiate(EffectPreviewGo, EffectsPreviewContainer)->GetComponent<ItemEffectContainer>();
}

void ItemDetails::ShowEffectHeading(bool shown) {
    det_EfListTitle->SetActive(shown);
    EffectsPreviewContainer->SetActive(shown);
}

void ItemDetails::ShowEquipment(const SO_ItemEquip& gear) {
    // The lowest quality gets no line. For the others the term depends on the gear's gender as
    // well as its quality.
    if (gear.Quality != Qualities::COMMON1)
        DetLinesAdd(Stat::quality, Localize(Format("UI/Inventory/Rare{0}_{1}", gear.Quality, EnumName(gear.gender))));

    // A ring lists its open slots before its powers, the rest of the gear after its enchantments.
    const auto* ring = dynamic_cast<const SO_ItemRing*>(&gear);
    if (!ring) ShowEnchantments(gear);
    // Each open slot is added to the list and to the preview alike, which keeps the two in step.
    for (int slot = 0; slot < gear.emptySlotsCount; ++slot) {
        AddEffectLine().InitializeEmpty();
        AddPreview().InitializeEmpty();
    }
    if (ring) ShowRingPowers(*ring);
}

void ItemDetails::ShowEnchantments(const SO_ItemEquip& gear) {
    std::vector<Shared<ItemEffect>> effects = gear.CurrentEffects();
    const auto* offHand = dynamic_cast<const SO_ItemShield*>(&gear);
    // An off-hand item without current effects falls back on its effectsWeapon list. With even one
    // current effect that list is not shown.
    if (offHand && effects.empty()) effects.assign(offHand->effectsWeapon.begin(), offHand->effectsWeapon.end());
    for (const Shared<ItemEffect>& effect : effects) {
        AddEffectLine().Initialize(effect, true, false);
        AddPreview().Initialize(effect, true, true);
    }
    // Only effects count here: open slots, which are added afterwards, do not bring up the
    // heading.
    ShowEffectHeading(!effects.empty());
}

// The heading shows even when the ring has no power at all.
void ItemDetails::ShowRingPowers(const SO_ItemRing& ring) {
    for (const Shared<ItemEffectArtifact>& power : ring.RingResultEffects) {
        // The level goes in brackets after the power only when it has custom levels.
        AddEffectLine().Initialize(power, power->customLvls.empty() ? "" : InBrackets(power->GetLvlString()));
        AddPreview().Initialize(power, true, true);
    }
    ShowEffectHeading(true);
}

void ItemDetails::ShowClassLines(const Shared<SO_Item>& item, const Character& hero, bool compare) {
    if (const auto weapon = item.As<SO_ItemWeapon>()) {
        // Each branch picks its rival from the matching slot of the hero, so like is compared with
        // like. The first kind that matches wins, and an item of none of these kinds gets no lines
        // here.
        ShowWeapon(*weapon, hero, Rival(weapon, hero.Weapon, compare));
    } else if (const auto offHand = item.As<SO_ItemShield>()) {
        ShowOffHand(*offHand, Rival(offHand, hero.Shield, compare));
    } else if (const auto armor = item.As<SO_ItemBody>()) {
        const SO_ItemBody& worn = Rival(armor, hero.Body, compare);
        DetLinesAdd(Stat::armor, ToText(armor->Armor) + Difference(armor->Armor - worn.Armor, "0"));
        DetLinesAdd(Stat::moveSpeed, Signed(armor->Speed) + "%" + Difference(armor->Speed - worn.Speed, "F0", "%"));
    } else if (const auto helmet = item.As<SO_ItemHead>()) {
        const SO_ItemHead& worn = Rival(helmet, hero.Head, compare);
        DetLinesAdd(Stat::armor, ToText(helmet->Armor) + Difference(helmet->Armor - worn.Armor, "0"));
        // The radius is shown as a percentage: 4.4 against a worn 4 reads 110% with a green
        // +10.0%.
        DetLinesAdd(Stat::view, Plain(helmet->FOW_main * kPercentPerViewRadius) + "%" +
                                    Difference((helmet->FOW_main - worn.FOW_main) * kPercentPerViewRadius, "F1", "%"));
    } else if (const auto trash = item.As<SO_ItemTrash>()) {
        ShowTrash(*trash);
    } else if (const auto usable = item.As<SO_ItemUsable>(); usable && usable->effect) {
        AddEffectLine().Initialize(usable->effect, usable->PotencyFor(hero));
    }
}

void ItemDetails::ShowWeapon(const SO_ItemWeapon& weapon, const Character& hero, const SO_ItemWeapon& worn) {
    if (weapon.twoHanded) AddNote("\n\n", "orange", "Items/Descriptions/weaponTwoHanded");
    // Comes after the two-handed note and is parted from it by a single line break.
    if (weapon.weaponType != hero.weaponType) AddNote("\n", "RED", "UI/Warning/CantUseWeapon");

    // A pointer to the hero's field that holds the bonus for this weapon type, or null when the
    // type has none. A negative bonus counts as zero, so it never lowers the range shown.
    const auto mastery = Character::WeaponTypeBonus(weapon.weaponTypeAdditional);
    const int bonus = mastery ? std::max(hero.*mastery, 0) : 0;
    // The bonus is in percent: a damage of 10 with a bonus of 15 reads 11.5. A range raised in
    // this way is shown in yellow.
    const auto raised = [bonus](float damage) { return FractionAware(damage + damage * bonus * 0.01f); };
    const std::string range = raised(weapon._damageMin) + "-" + raised(weapon._damageMax);
    DetLinesAdd(Stat::damage, (bonus > 0 ? "<color=yellow>" + range + "</color>" : range) +
                                  Difference(weapon.MiddleDamage() - worn.MiddleDamage(), "F1"));

    // Both speeds are turned into percent before they are subtracted, and the cut to whole units
    // comes last: 15 against 27.5 is -12.5 and reads -12%.
    const float speed = weapon.SpeedAttack() * kPercentPerSpeed;
    AddOptionalLine(Stat::attackSpeed, speed, Signed(speed) + "%",
                    WholeDifference(speed - worn.SpeedAttack() * kPercentPerSpeed, "%"));
    // A weapon without critical chance still gets this line against a worn one with 5, as 0% with
    // a red -5%.
    AddOptionalLine(Stat::critical, weapon.CriticalChance, ToText(weapon.CriticalChance) + "%",
                    Difference(weapon.CriticalChance - worn.CriticalChance, "0", "%"));
}

void ItemDetails::ShowOffHand(const SO_ItemShield& item, const SO_ItemShield& worn) {
    const std::string points = Difference(item.Armor - worn.Armor, "0.##");
    // Positive when the item's field is larger than the worn one's, which is bad for a shield and
    // good for a book. A shield with 0.7 against a worn 0.8 gives -10; the sign is turned, so the
    // line reads +30% with a green +10%.
    const float percentGained = (item.DamageDefence - worn.DamageDefence) * 100;
    switch (item.itemClass) {
        case ItemsClasses::Shield:
            if (item.EquipSlot == EquipmentSlots::Shield) DetLinesAdd(Stat::armor, "+" + Plain(item.Armor) + points);
            // The field is the share of a blow that gets through, and the line tells what is stopped.
            return DetLinesAdd(
                Stat::block, "+" + Plain((1 - item.DamageDefence) * 100) + "%" + Difference(-percentGained, "F0", "%"));
        // For arrows the Armor field carries damage.
        case ItemsClasses::Arrow: return DetLinesAdd(Stat::damage, ToText(item.Armor, "F0") + points);
        // For a book Armor is mana and DamageDefence a saving, shown as a negative percentage: 0.1
        // against a worn 0.05 reads -10% with a green -5%. The saving is compared only with a
        // wizard's off-hand item, because in a shield the same field is the share of a blow that
        // gets through.
        case ItemsClasses::Book:
            AddOptionalLine(Stat::mana, item.Armor, Signed(item.Armor), points);
            return AddOptionalLine(
                Stat::thrift, item.DamageDefence,
                item.DamageDefence != 0 ? Plain(-item.DamageDefence * 100) + "%" : "0",
                worn.characterClass == CharacterClasses::WIZARD ? Difference(percentGained, "0.##", "%", true) : "");
        default: return;
    }
}

void ItemDetails::ShowTrash(const SO_ItemTrash& trash) {
    for (const Shared<ItemEffect> effect : trash.ArtEffects)
        AddEffectLine().Initialize(effect, InBrackets(detTitle->text));
    // Whether an effect is already revealed is known only to the forge's interface, so without it
    // the gem effects are left out and the heading stays hidden.
    if (trash.GemEffects.empty() || !CraftingForgeUI::Instance) return;
    for (const Shared<ItemEffect>& effect : trash.GemEffects) {
        ItemEffectContainer& line = AddEffectLine();
        // A hidden effect keeps its place in the list but gets no preview.
        if (!CraftingForgeUI::Instance->EffectState_Get(effect)) {
            line.InitializeHiddenEffect(effect);
            continue;
        }
        line.Initialize(effect, true, false);
        // Appended after Initialize, to the title as that call leaves it.
        line.Title->SetText(line.Title->text + ItemEffectContainer::KindInBrackets(effect));
        AddPreview().Initialize(effect, true, true);
    }
    ShowEffectHeading(true);
}

}  // namespace gloam
