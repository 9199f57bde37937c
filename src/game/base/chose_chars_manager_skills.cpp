/*
 * Draws the skill slots of the current class and handles choosing, buying and resetting skills. A
 * slot index holds both the group and the variant in it, and the slot's lvl is the working copy
 * that the price, the buttons and the saved hero level are read from. RedrawSkills refreshes those
 * copies, so a changed level must be saved before anything triggers a redraw. Both SelectSkill and
 * BuySkillButton end in such a redraw.
 */
#include "game/base/character_stats_chars_screen.h"
#include "game/base/chose_chars_manager.h"
#include "game/base/skill.h"
#include "game/base/skills_data_base.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr int kVariants = HeroProgress::kVariants;
// Differs from 0, which means available but not yet trained.
constexpr int kLocked = -1;
constexpr int kBuildingLevelForVariants = 2;
constexpr int kLevelWithoutBuilding = 3;  // What the first skill of each group can always reach.
constexpr float kChosenFontSize = 30;
constexpr float kUnchosenFontSize = 25;

// Dividing an index by kVariants gives the group and the remainder gives the variant. With three
// variants, index 5 is variant 2 of group 1, and 0, 3 and 6 come first.
bool IsFirstOfGroup(int index) {
    return index % kVariants == 0;
}

Color IconTint(int level, bool chosen) {
    if (level < 1) return menu::Grey(level == kLocked ? 0 : 0.05f, 0.7f);
    return chosen ? colors::kWhite : menu::Grey(0.55f, 0.7f);
}

std::string PurchasesKey(int classIndex) {
    return Format("curPrice{0}", classIndex);
}

}  // namespace

bool ChoseCharsManager::IsSkillSelected(int index) const {
    return Hero().Variant(index / kVariants) == index % kVariants;
}

bool ChoseCharsManager::CanTrain(int index) const {
    // With building level 1, a first skill can reach 3 and the others are capped at 1. From level
    // 3 on, the building sets the cap for both kinds, up to kMaxSkillLevel.
    const int cap = IsFirstOfGroup(index) ? std::max(maxLvl, kLevelWithoutBuilding) : maxLvl;
    return skillsUI.at(index)->lvl != kLocked && skillsUI[index]->lvl < std::min(cap, HeroProgress::kMaxSkillLevel);
}

void ChoseCharsManager::RedrawSkills() {
    maxLvl = Hero().BuildingLevel();
    for (int index = 0; index < Count(skillsUI); ++index) {
        Skill& slot = *skillsUI[index];
        slot.SetSkill(SkillsDB->SkillsOf(SelectedClass()).at(index));
        slot.ReloadSkill();
        // Comes after ReloadSkill so that the lock replaces the level just loaded. It changes only
        // the slot and is not saved here.
        if (maxLvl < kBuildingLevelForVariants && !IsFirstOfGroup(index)) slot.lvl = kLocked;
        DrawSlot(index);
    }
}

void ChoseCharsManager::DrawSlot(int index) {
    Skill& slot = *skillsUI[index];
    const bool chosen = IsSkillSelected(index);
    slot.Owner()->Find("lockImage")->SetActive(slot.lvl == kLocked);
    slot.GetComponent<Image>()->sprite = chosen ? skillBG_selected : skillBG_def;
    slot.GetComponent<Image>()->color = classes.at(classIndex).skillsColor;
    slot.img_skillIcon->sprite = slot.Owner()->Find("Backing")->GetComponent<Image>()->sprite = slot.GetIcon();
    slot.img_skillIcon->color = IconTint(slot.lvl, chosen);
    Label& level = *slot.GetComponentInChildren<Label>();
    level.SetText(slot.lvl > 0 ? ToText(slot.lvl) : "");
    level.fontSize = chosen ? kChosenFontSize : kUnchosenFontSize;
}

void ChoseCharsManager::ChoseSkillButton(int index) {
    PlayOnceShown(UI_effect);
    _skillIndex = index;
    DrawDetails();
}

void ChoseCharsManager::DrawDetails() {
    // Stats and skill details take turns: a negative index, such as kNoSkill, shows the stats.
    CharacterStats->Show(_skillIndex < 0);
    UI_DeatilsSkills->SetActive(_skillIndex >= 0);
    if (_skillIndex < 0) return;

    const Skill& slot = *skillsUI.at(_skillIndex);
    const bool chosen = IsSkillSelected(_skillIndex);
    icon->sprite = slot.GetIcon();
    title->SetText(slot.Name());
    description->SetText(slot.Description());
    SelectButton->interactable = slot.lvl > 0;
    SelectButton->GetComponent<Image>()->color = chosen ? skillColor_selected : skillColor_def;
    SelectButton->GetComponentInChildren<Label>()->SetText(
        LocalizeUpper(chosen ? "UI/Words/selected" : "UI/Warning/Choose"));

    const bool trainable = CanTrain(_skillIndex);
    menu::Show(BuyButton, trainable);
    if (trainable) DrawBuyButton(slot.lvl);
    upgrade->SetText((trainable ? "" : Obstacle(slot.lvl)) + slot.Upgrage());
}

void ChoseCharsManager::DrawBuyButton(int level) {
    const std::string price = Format(" ({0} {1})", level + 1, text::ToLower(Localize("UI/Words/skillPointsShort")));
    // A level costs its own number: a skill at level 2 asks for 3 points. The price turns red when
    // Points() is 2 or less.
    BuyButton->GetComponentInChildren<Label>()->SetText(
        Localize(level == 0 ? "UI/Words/buy" : "UI/Words/Upgrade") +
        (Hero().Points() > level ? price : Format("<color=red>{0}</color>", price)));
}

// Why a skill of this level cannot be raised.
std::string ChoseCharsManager::Obstacle(int level) const {
    // Tested first, because a skill at the maximum is not waiting for a building.
    if (level >= HeroProgress::kMaxSkillLevel) return Localize("UI/Words/MaxLevel");
    const std::string building = Localize("Fortress/Buildings/" + classes.at(classIndex).buildingName);
    const std::string requirement = FillSlot(Localize("UI/Other/RequiresBuilding"), "BUILDING", building);
    return Format("<color=RED>{0}</color>\n",
                  FillSlot(requirement, "LVL", level == kLocked ? kBuildingLevelForVariants : level + 1));
}

void ChoseCharsManager::SelectSkill() {
    if (_skillIndex < 0 || !SelectButton->interactable) return;
    PlayOnceShown(sfx_changeCurrentSkill);
    KeyBinding::Vibrate(0.3f, 0.05f, true);
    Hero().SetVariant(_skillIndex / kVariants, _skillIndex % kVariants);
    LoadCurrentSkills();
}

void ChoseCharsManager::BuySkillButton() {
    if (_skillIndex < 0 || !CanTrain(_skillIndex)) return;
    Skill& slot = *skillsUI[_skillIndex];
    // Too few points: the points badge is bumped and nothing is changed.
    if (Hero().Points() <= slot.lvl)
        return menu::Bump(classes.at(classIndex).points->Owner()->Parent()->GetComponent<Image>());
    menu::Play(sfx_upgradeSkill);
    KeyBinding::Vibrate(0.4f, 0.1f, true);
    // The level rises before it is used as the price, so going from 2 to 3 takes 3 points.
    Hero().AddPoints(-++slot.lvl);
    // Must come before SelectSkill, which reloads all slots and would bring back the stored level.
    slot.SaveSkill();
    FileBasedPrefs::SetInt(PurchasesKey(classIndex), FileBasedPrefs::GetInt(PurchasesKey(classIndex), 1) + 1);
    // Makes SelectButton interactable after a first purchase. SelectSkill returns early while it
    // is not, so without this call a newly bought skill would not be chosen.
    DrawDetails();
    SelectSkill();
}

void ChoseCharsManager::ResetSkills(Shared<AudioClip> AudioPotion, bool returnPoints) {
    for (const Ref<Skill>& slot : skillsUI) {
        // Without returnPoints the levels stay, and only the chosen variants and the purchase
        // count are reset.
        if (!returnPoints || slot->lvl == kLocked) continue;
        // Gives back each level at the price paid for it. A skill at level 3 returns 3 + 2 + 1 = 6
        // points, but a default skill keeps level 1 and returns 5.
        for (const int untrained = slot->IsDefault() ? 1 : 0; slot->lvl > untrained; --slot->lvl)
            Hero().AddPoints(slot->lvl);
        slot->SaveSkill();
    }
    for (int group = 0; group < HeroProgress::kSkillGroups; ++group) Hero().SetVariant(group, 0);
    FileBasedPrefs::SetInt(PurchasesKey(classIndex), 1);
    // Selects the class again, which reloads the slots and closes the details.
    AwakeLoad();
    menu::Play(AudioPotion);
}

void ChoseCharsManager::SaveRealLvl() const {
    int skillLevels = 0;
    for (int group = 0; group < HeroProgress::kSkillGroups; ++group) {
        // Only the chosen variant of each group counts, so levels in the other variants do not
        // raise the hero's level. The slots must still show the class that Hero() refers to.
        skillLevels += skillsUI.at(group * kVariants + Hero().Variant(group))->lvl;
    }
    Hero().SetRealLevel(HeroProgress::RealLevelOf(Hero().AttributeSum(), skillLevels));
}

}  // namespace gloam
