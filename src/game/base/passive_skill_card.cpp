/*
 * Shows a single perk or custom card and reports its selection and activation to the
 * PassiveSkillsUI above it by index. Initialize must come first, as it sets that index and the
 * perk; an empty perk marks a custom card and turns off everything to do with levels. Levels count
 * from zero inside and from one on screen. ChangeSelect then handles the look, and ShowLevel lets
 * the player read other levels without altering the perk.
 */
#include "game/base/passive_skill_card.h"

#include "game/base/custom_card_data.h"
#include "game/base/passive_skills_ui.h"
#include "game/base/perk.h"
#include "platform/render/sprite.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/selection.h"

namespace gloam {

REFLECT(PassiveSkillCard, Component) {
    FIELDS(text_title, text_descrLvls, text_curLvl, text_penalty, img_iconBackground, img_icon, btn_activateSkill,
           btn_prevDescr, btn_nextDescr, sprt_activateSkill_selected, sprt_activateSkill_notSelected,
           text_customLvlCaption);
    METHODS(OnSelect, ChangeDescription, ActivateThisSkill);
}

namespace {

constexpr float kPartSeconds = 0.2f;
constexpr float kCardSeconds = 0.3f;

constexpr Color Grey(float shade) {
    return {shade, shade, shade, 1};
}

}  // namespace

// 1 to 3 become "I" to "III" and -1 the "X" of custom cards; other values give an empty text.
std::string PassiveSkillCard::GetRomanNumerals(int value) {
    if (value == -1) return "X";
    return value >= 1 && value <= maxLVL ? std::string(value, 'I') : "";
}

void PassiveSkillCard::Initialize(Shared<Perk> skill, int index) {
    const auto passive = skill.As<PassiveSkill>();
    perk_ = skill;
    index_ = index;
    // A perk that is not a PassiveSkill has no level: it shows "-", no penalty and no arrows.
    shownLevel_ = passive ? passive->lvl : 0;
    text_title->SetText(skill->GetTitle());
    text_descrLvls->SetText(skill->GetDescription());
    text_descrLvls->color = Grey(0.95f);
    text_curLvl->SetText(passive ? GetRomanNumerals(passive->lvl + 1) : "-");
    text_penalty->SetText(passive ? passive->GetPenaltyDescription() : "");
    text_penalty->Owner()->SetActive(passive && passive->penaltyValue.IsSet());
    img_icon->sprite = skill->icon;
    img_iconBackground->color = colors::kWhite;
    if (text_customLvlCaption) text_customLvlCaption->Owner()->SetActive(false);
    ShowArrows(true);
}

void PassiveSkillCard::Initialize(const CustomCardData& card, int index, int lvl) {
    // Drops the perk of an earlier use, or the arrows and the paging would still act on it.
    perk_ = {};
    index_ = index;
    text_title->SetText(card.customTitle.Text());
    text_descrLvls->SetText(card.customDescription.Text());
    text_curLvl->SetText(GetRomanNumerals(lvl));
    text_penalty->SetText("");
    img_icon->sprite = card.customIcon;
    img_iconBackground->color = card.customBgColor;
    if (text_customLvlCaption) text_customLvlCaption->Owner()->SetActive(true);
    ShowArrows(false);
}

void PassiveSkillCard::ShowArrows(bool shown) {
    // An arrow appears only if there is a level on its side: at level 0 just the next one, at 1
    // both, at 2 just the previous one.
    shown = shown && perk_.As<PassiveSkill>();
    btn_prevDescr->Owner()->SetActive(shown && shownLevel_ > 0);
    btn_nextDescr->Owner()->SetActive(shown && shownLevel_ < maxLVL - 1);
}

void PassiveSkillCard::ChangeDescription(bool next) {
    // The pad can page without an arrow being visible, so the ends are held here: next from level
    // 2 stays at 2.
    ShowLevel(Clamp(shownLevel_ + (next ? 1 : -1), 0, maxLVL - 1));
}

void PassiveSkillCard::ShowLevel(int level) {
    const auto passive = perk_.As<PassiveSkill>();
    if (!passive) return;
    shownLevel_ = level;
    text_descrLvls->SetText(passive->GetDescription(level));
    // Dimmed while the text describes a level other than the one on offer.
    text_descrLvls->color = Grey(level == passive->lvl ? 0.95f : 0.6f);
    text_curLvl->SetText(GetRomanNumerals(level + 1));
    ShowArrows(true);
    // Quick paging does not start a second punch on top of a running one.
    if (!punch_.IsRunning()) punch_ = Tween::PunchScale(text_descrLvls->Owner(), {0.1f, 0.1f, 0}, 0.15f, 3, 0.3f);
}

void PassiveSkillCard::ChangeSelect(bool selected) {
    // Comes before the early return because Initialize turns the arrows on even for a card whose
    // selection does not change.
    ShowArrows(selected);
    // selected_ starts empty, so the first call gets through even with false and gives the card
    // its unselected look.
    if (selected_ == selected) return;
    selected_ = selected;
    // Tweens of the previous change would otherwise pull the same sizes and color the other way.
    for (const Tween& tween : tweens_) tween.Kill();

    const float strong = selected ? 1.1f : 0.9f;
    const float slight = selected ? 1.05f : 0.95f;
    tweens_ = {
        Tween::Tint(GetComponent<Image>(), Grey(selected ? 0.8f : 0.5f), kPartSeconds),
        Tween::Scale(text_descrLvls->Owner(), slight, kPartSeconds),
        Tween::Scale(text_curLvl->Owner(), strong, kPartSeconds),
        Tween::Scale(Owner(), strong, kCardSeconds),
        Tween::Scale(img_icon->Owner(), strong, kPartSeconds),
        Tween::Scale(text_title->Owner()->Parent(), slight, kPartSeconds),
    };
    btn_activateSkill->GetComponent<Image>()->sprite =
        selected ? sprt_activateSkill_selected : sprt_activateSkill_notSelected;
}

// A pointer selects with its click instead, or the one press would both select the card and take it.
void PassiveSkillCard::OnSelect() {
    if (Selection::IsMarked()) GetComponentInParent<PassiveSkillsUI>()->OnSelectSkill(index_);
}

void PassiveSkillCard::ActivateThisSkill() {
    // Goes back to the level on offer, so the text matches what is taken after the player has
    // paged.
    if (const auto passive = perk_.As<PassiveSkill>()) ShowLevel(passive->lvl);
    GetComponentInParent<PassiveSkillsUI>()->ActivateSkill(index_);
}

}  // namespace gloam
