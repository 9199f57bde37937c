/*
 * Fills the details panel for one kind in one variant at one level. DrawCreatureDetails stores the
 * kind and variant in tempCreature and tempUpper, and the drawing methods after it read them from
 * there, with the level in selectedLvl. The slider and the typed level both arrive at
 * OnChangeSliderValue, which redraws everything. Showing and hiding also work on the list, whose
 * selection, focus and sort buttons depend on isShowed.
 */
#include "game/world/bestiary_details_manager.h"

#include "game/actors/controller.h"
#include "game/actors/mob.h"
#include "game/core/texts.h"
#include "game/items/item_short_data_ui.h"
#include "game/ui/menu_tools.h"
#include "game/world/ai_behavior_data.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/bestiary_records.h"
#include "game/world/creature_picture.h"
#include "game/world/location_data_ui.h"
#include "game/world/mob_upgrades_data.h"
#include "game/world/upgrade_data_ui.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT_ENUM(BestiaryDetailsManager::DescrTabs, description, locations, upgrades, skills, drop);

REFLECT(BestiaryDetailsManager, Component) {
    FIELDS(list, behDatabase, allLocationIcons, mainLocationTiles, mainLocation_default, ranksIcons,
           creatureForManualSelect);
    FIELDS(img_creaturePreview, img_rankIcon, img_locationBackground, txt_title, txt_score, ranksCountText,
           ranksIconsText, img_scoreProgress);
    FIELDS(txtDet_type, txtDet_xp, txtDet_hp, txtDet_mp, txtDet_damage, txtDet_def, txtDet_pois, txtDet_pert,
           txtDet_speedMove, txtDet_speedAtck, txtDet_lvlMin, txtDet_lvlMax, detLvl_slider, detLvl_inputField);
    FIELDS(tabsButtons, tabsIcons, tabsIconsRankRequires, tabTitle, upperCountText, scrollRootRect, tabsContantRoot,
           itemTabsPanel, itemTabsButtons, tabsPrefab_descr, tabsPrefab_location, tabsPrefab_upgrades,
           tabsPrefab_skills, tabsPrefab_drop);
    FIELDS(colorPriorityNormal, colorPriorityUpper, colorPriorityElite, sfx_showLocationsList, sfx_changeSortMod,
           sfx_showDetails, sfx_hideDetails, sfx_changeTabsMain, sfx_changeTabItems);
    METHODS(HideBestiaryDetails, ManualSelectCreature, OnChangeSliderValue, OnChangeInputFieldValue, SelectTab,
            SelectItemTab);
}

namespace {

constexpr int kHighestLevel = 999;
constexpr int kLeastLevelSpan = 10;
// A milestone's bar looks full only once the milestone is passed.
constexpr float kFirstBarShortfall = 0.1f;
constexpr float kBarShortfall = 0.05f;

constexpr float kHealthPerLevel = 0.12f;
constexpr float kStaminaPerLevel = 0.05f;
constexpr float kDamagePerLevel = 0.12f;
constexpr int kLevelsPerBand = 100;
constexpr std::array kExperiencePerLevelByBand{0.05f, 0.04f, 0.03f, 0.02f};
constexpr float kExperiencePerLevelBeyond = 0.004f;

// Adds the worth once for each band of 100 levels entered, raised by that band's rate for the
// levels within it. For a worth of 100 at level 150 the first band gives 100 * (1 + 0.05 * 100) =
// 600 and the second 100 * (1 + 0.04 * 50) = 300, together 900. A level of exactly 100 ends in the
// first band. Past the fourth band, one more term is worked out from the whole level.
int ExperienceAt(int level, int worth) {
    int total = 0;
    int levelsLeft = level;
    for (const float perLevel : kExperiencePerLevelByBand) {
        total += TruncateToInt(worth * (1 + perLevel * Clamp(levelsLeft, 0, kLevelsPerBand)));
        levelsLeft -= kLevelsPerBand;
        if (levelsLeft <= 0) return total;
    }
    return total + TruncateToInt(worth * (1 + kExperiencePerLevelBeyond * level));
}

float MilestoneFill(int milestone, int kills) {
    // No kills give an empty bar, one gives 0.9, and two fill it.
    if (milestone == 0) return Clamp01(kills - kFirstBarShortfall);
    if (kills <= Mob::kKillsForRank[milestone - 1]) return 0;
    // The share is taken from zero, not from the milestone before, so the bar starts part full
    // once that one is passed. Were 100 kills needed, 100 would show 0.95 and 105 a full bar. The
    // cast keeps the division from dropping the fraction.
    return Clamp01(static_cast<float>(kills) / Mob::kKillsForRank[milestone] - kBarShortfall);
}

void ShowStat(Ref<Label> label, std::string value, MobUpperData::Types change, Color raised = colors::kGreen) {
    label->SetText(std::move(value));
    // The colour tells how the variant changes the stat: raised, lowered, or left as it is.
    label->color = change == MobUpperData::Types::grn   ? raised
                   : change == MobUpperData::Types::red ? colors::kRed
                                                        : colors::kWhite;
}

}  // namespace

void BestiaryDetailsManager::OnCreate() {
    // Kept because DrawPicture resizes this same box; scaling from its current width would add up
    // from one variant to the next.
    defaultPreviewSize = img_creaturePreview->Box()->width;
}

Shared<Sprite> BestiaryDetailsManager::IconOf(Locations location) const {
    return allLocationIcons.Contains(location) ? allLocationIcons[location] : nullptr;
}

Color BestiaryDetailsManager::TitleColor(const Mob& kind, MobUppers upper) const {
    // An elite kind keeps its colour in whatever variant it is shown.
    if (kind.mobPriority == MobPriority::elite) return colorPriorityElite;
    return kind.mobPriority == MobPriority::upper || upper != MobUppers::normal ? colorPriorityUpper
                                                                                : colorPriorityNormal;
}

void BestiaryDetailsManager::ShowBestiaryDetails(Ref<Mob> creature) {
    if (isShowed && creature == tempCreature) return HideBestiaryDetails();
    Animator& animator = *GetComponent<Animator>();
    isShowed ? animator.SetTrigger("change") : animator.SetBool("show", true);
    isShowed = true;
    // The variants shown go back to their first row, as if it were pressed.
    if (const auto rows = VariantRows(); tab == DescrTabs::upgrades && !rows.empty()) rows.front()->OnPressUpgrade();
    // Assigned after that press, so that these lines have the last word on the variant. ResetLevel
    // reads tempCreature, and DrawCreatureDetails the level that ResetLevel sets, so their order
    // matters.
    tempCreature = creature;
    tempUpper = MobUppers::normal;
    list->upperIndex = 0;
    ResetLevel();
    SelectTab(static_cast<int>(tab));
    DrawCreatureDetails(tempCreature, tempUpper);
    menu::Play(sfx_showDetails);
}

void BestiaryDetailsManager::HideBestiaryDetails() {
    // Cleared first, because RestoreFocus merely clears the selection while it is set, and the
    // sort buttons hide their pad hints. The selected index is reset before the reload so that no
    // row is found as selected.
    isShowed = false;
    list->ResetSelectedIndex();
    list->ReloadListFull();
    list->RestoreFocus();
    GetComponent<Animator>()->SetBool("show", false);
    menu::Play(sfx_hideDetails);
}

void BestiaryDetailsManager::ResetLevel() {
    selectedLvl = tempCreature->normalLvl;
    const int highest = Clamp(bestiary::HighestLevelKilled(*tempCreature), selectedLvl, kHighestLevel);
    txtDet_lvlMin->SetText(ToText(selectedLvl));
    txtDet_lvlMax->SetText(ToText(highest));
    detLvl_slider->Owner()->Parent()->SetActive(tempCreature->Rank() >= bestiary::kRankForLevelsAndVariants);
    detLvl_slider->value = detLvl_slider->minValue = static_cast<float>(selectedLvl);
    // The slider spans at least ten levels, up to the highest allowed: for a kind of level 5
    // killed at 8 at most, it ends at 15, and killed at 40, at 40.
    detLvl_slider->maxValue = static_cast<float>(Clamp(highest, selectedLvl + kLeastLevelSpan, kHighestLevel));
    detLvl_inputField->text = ToText(selectedLvl);
}

void BestiaryDetailsManager::OnChangeSliderValue() {
    selectedLvl = TruncateToInt(detLvl_slider->Value());
    detLvl_inputField->text = ToText(selectedLvl);
    DrawCreatureDetails(tempCreature, tempUpper);
}

void BestiaryDetailsManager::OnChangeInputFieldValue() {
    Slider& slider = *detLvl_slider;
    const std::optional<int> typed = ParseInt(detLvl_inputField->Text());
    if (!typed) return;
    // The limited number is written back into the field by the call below: 500 typed with a slider
    // that ends at 15 becomes 15. Text that is no number has already returned and stays as typed.
    slider.value = Clamp(static_cast<float>(*typed), slider.minValue, slider.maxValue);
    OnChangeSliderValue();
}

void BestiaryDetailsManager::ManualSelectCreature() {
    // Draws without opening the panel or resetting the level, so the stats are those at the level
    // last selected.
    if (creatureForManualSelect) DrawCreatureDetails(creatureForManualSelect, MobUppers::normal);
}

void BestiaryDetailsManager::DrawCreatureDetails(Ref<Mob> creature, MobUppers upper) {
    tempCreature = creature;
    tempUpper = upper;
    const MobUpperData& variant = MobUpgradesData::Instance->upgradesDictionary[upper];
    txt_title->SetText(creature->NameAs(upper));
    txt_title->color = TitleColor(*creature, upper);
    DrawRank();
    DrawPicture(variant);
    DrawStats(variant);
}

void BestiaryDetailsManager::DrawRank() {
    const int rank = tempCreature->Rank();
    txt_score->SetText(ToText(tempCreature->Score()));
    // Ranks 0 and 1 share the first icon.
    img_rankIcon->sprite = ranksIcons.at(std::max(rank - 1, 0));
    for (int milestone = 0; milestone < Count(Mob::kKillsForRank); ++milestone) {
        ranksCountText.at(milestone)->color = milestone < rank ? colors::kWhite : colors::kGrey;
        ranksIconsText.at(milestone)->color = milestone < rank ? colors::kWhite : colors::kBlack;
        img_scoreProgress.at(milestone)->fillAmount = MilestoneFill(milestone, tempCreature->Score());
    }
    for (int i = 0; i < Count(tabsIcons); ++i) {
        // The icons start at the second tab, so icon 0 belongs to the tab of value 1.
        const bool locked = rank < RankFor(static_cast<DescrTabs>(i + 1));
        tabsIcons[i]->color = locked ? colors::kBlack : colors::kWhite;
        menu::Show(tabsIconsRankRequires.at(i), locked);
    }
}

void BestiaryDetailsManager::DrawPicture(const MobUpperData& variant) {
    const Shared<Sprite>* ground = mainLocationTiles.Find(tempCreature->mainLocation);
    img_locationBackground->sprite = ground ? *ground : mainLocation_default;
    img_creaturePreview->Show(*tempCreature);
    img_creaturePreview->color = variant.color;
    // With a default size of 100, a sizeMod of 1.2 gives a square of 120.
    img_creaturePreview->Box()->SetSize(Vec2(1, 1) * (variant.sizeMod * defaultPreviewSize));
}

void BestiaryDetailsManager::DrawStats(const MobUpperData& variant) {
    const Mob& kind = *tempCreature;
    const Controller& body = *kind.GetComponent<Controller>();
    // OTHER means that the variant leaves the kind its own class; a class it brings itself is
    // shown in yellow.
    const bool ownClass = variant.customClass == MobClassess::OTHER;
    txtDet_type->SetText(Localize("Bestiary/MobsClasses/" + EnumName(ownClass ? kind.mobClass : variant.customClass)));
    txtDet_type->color = ownClass ? colors::kWhite : colors::kYellow;
    // This looks at the kind's own class, even where the variant shows another.
    txtDet_pois->SetText(kind.mobClass == MobClassess::undead ? "---" : ToText(kind.PoisonMax));
    txtDet_pert->SetText(ToText(kind.PertificationMax));

    // The level raises the base stat, the variant's factor multiplies the result, and its bonus
    // comes last, untouched by either. Health of 100 at level 10 with a factor of 1.5 and a bonus
    // of 20 gives 100 * 2.2 = 220, then 330, then 350.
    const auto grown = [this](float stat, float perLevel, float factor, float bonus) {
        return ToText(factor * (stat * (1 + perLevel * selectedLvl)) + bonus, "F1");
    };
    const int experience = TruncateToInt(variant.XP_multiplier_mod * ExperienceAt(selectedLvl, kind.XP_price));
    ShowStat(txtDet_xp, ToText(experience), variant.defaultXp(), colors::kYellow);
    ShowStat(txtDet_hp, grown(kind.hpMax, kHealthPerLevel, variant.HP_multiplier_mod, variant.HP_value_mod),
             variant.defaultHP());
    ShowStat(txtDet_mp, grown(kind.stMax, kStaminaPerLevel, variant.MP_multiplier_mod, variant.MP_value_mod),
             variant.defaultMP());
    ShowStat(txtDet_damage,
             grown(kind.attackDamage, kDamagePerLevel, variant.Damage_multiplier_mod, variant.Damage_value_mod),
             variant.defaultDamage());
    // Armour does not grow with the level, and a variant that takes more than there is leaves 0.
    ShowStat(txtDet_def, ToText(std::max(0, kind.Armor + variant.Armor_value_mod)), variant.defaultArmor());
    ShowStat(txtDet_speedMove, ToText(body.speed_move * variant.SpeedMove_multiplier_mod, "F1"),
             variant.defaultSpeedMove());
    ShowStat(txtDet_speedAtck, ToText(body.animSpeed * variant.SpeedFight_multiplier_mod, "F1"),
             variant.defaultSpeedFight());
}

}  // namespace gloam
