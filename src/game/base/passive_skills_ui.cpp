/*
 * Runs the overlay in which a player takes one of several cards. SetData has to fill the cards
 * before ShowUI opens them; ShowUI stops time when offline and starts the drop. From then on
 * isActive_ says that a choice is still open, and isShowed_ that cards may be selected.
 * ActivateSkill makes the choice, hands it to the taker or the custom card, and starts the closing
 * animation together with a timer that finishes the job if the animation does not.
 */
#include "game/base/passive_skills_ui.h"

#include "game/actors/character.h"
#include "game/base/custom_card_data.h"
#include "game/base/passive_skill_card.h"
#include "game/base/perk.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/widget.h"

namespace gloam {

REFLECT(PassiveSkillsUI, Component) {
    FIELDS(Content, img_bg, txt_header, txt_header2, skillsUI, DefaultSelection, customCards_characters);
}

namespace {

constexpr float kDeafSeconds = 0.3f;
constexpr float kOffScreen = 800;
// Where a card waits for its drop: 800 above its place, a card as tall as ours would still hang its foot under the top.
constexpr float kOutOfSight = 4000;
constexpr float kHeaderDrop = 100;
constexpr float kCardInterval = 0.55f;
constexpr float kLongestClosing = 3;
constexpr int kMiddleCard = 1;
// GetRomanNumerals turns this into the "X" on the card.
constexpr int kCustomCardLevel = -1;

// Moves a widget up or down from its place in the layout.
Tween Slide(Ref<SceneObject> object, float from, float to, float seconds) {
    // The offset is set at once, before any delay the caller adds, so the widget already waits at
    // its starting height.
    const Ref<Widget> box = Widget::Of(object);
    box->offset.y = from;
    return Tween::Value(object, from, to, seconds, [box](float height) { box->offset.y = height; });
}

// The graphic turns transparent right away, so it does not stand there in full during the delay.
void FadeIn(Ref<Graphic> graphic, float alpha, float seconds, float delay) {
    graphic->color.a = 0;
    Tween::Fade(graphic, alpha, seconds).Delay(delay);
}

// Another screen may have stopped time while the cards were flying off.
void ResumeTime() {
    if (!GameManager::Instance || GameManager::Instance->screenState == ScreenStates::GAME) Time::SetScale(1);
}

}  // namespace

void PassiveSkillsUI::OnCreate() {
    // The first one created stays the instance.
    if (!Instance) Instance = this;
    ShowContent(false);
}

void PassiveSkillsUI::ShowContent(bool shown) {
    for (const Ref<SceneObject>& part : Content) part->SetActive(shown);
}

// Cards beyond the count are hidden. In both SetData methods, entries beyond the number of cards
// are not shown.
void PassiveSkillsUI::ShowCards(int count) {
    for (int index = 0; index < Count(skillsUI); ++index) skillsUI[index]->Owner()->SetActive(index < count);
}

void PassiveSkillsUI::SetData(const std::vector<Shared<Perk>>& perks, Ref<Character> taker) {
    taker_ = taker;
    perks_ = perks;
    // Only one of the two lists may be filled: ActivateSkill tells the kinds apart by whether
    // customCards_ is empty.
    customCards_.clear();
    ShowCards(Count(perks));
    for (int index = 0; index < std::min(Count(perks), Count(skillsUI)); ++index)
        skillsUI[index]->Initialize(perks[index], index);
    const std::string whose =
        GameManager::Instance->PlayersSplitScreen() ? taker->creatureLocalizedName.Text() + ": " : "";
    txt_header->SetText(whose + Localize("PassiveSkills/UI/SelectSkill"));
    // The second line stands a line apart from the title.
    txt_header2->SetText("\n" + Localize("PassiveSkills/UI/SelectSkill_descr"));
}

void PassiveSkillsUI::SetData(const std::vector<Shared<CustomCardData>>& skills, const std::string& headerMain,
                              const std::string& headerSecond) {
    customCards_ = skills;
    perks_.clear();
    ShowCards(Count(skills));
    for (int index = 0; index < std::min(Count(skills), Count(skillsUI)); ++index) {
        skillsUI[index]->Initialize(*skills[index], index, kCustomCardLevel);
    }
    txt_header->SetText(headerMain);
    txt_header2->SetText("\n" + headerSecond);
}

void PassiveSkillsUI::ShowUI() {
    // Covers a call that comes before OnCreate.
    if (!Instance) Instance = this;
    isShowed_ = false;
    if (Content.empty() || IsVisible()) return;

    // Measured in real time, because the game's time may be stopped just below. Presses before
    // this moment are ignored by ActivateSkill.
    selectionDelay_ = Time::RealNow() + kDeafSeconds;
    selected_ = -1;
    ShowContent(true);
    AnimateOpening();
    // With a network connection the game runs on behind the overlay.
    if (!GameManager::Instance || !GameManager::isConnected()) Time::SetScale(0);
    DefaultSelection->Select();
    isActive_ = true;
}

void PassiveSkillsUI::AnimateOpening() {
    FadeIn(img_bg, 0.5f, 0.6f, 0);
    FadeIn(txt_header, 1, 0.4f, 0.4f);
    Slide(txt_header->Owner(), kHeaderDrop, 0, 1);
    FadeIn(txt_header2, 1, 0.6f, 1);
    Slide(txt_header2->Owner(), kHeaderDrop, 0, 0.6f).Delay(1).OnComplete([this] { DefaultSelection->Select(); });

    // With three cards the drops begin after 0.55, 1.1 and 1.65 seconds and last 1.3 each.
    // Selection opens when the middle one lands, at 2.4, while the third is still settling.
    for (int index = 0; index < Count(skillsUI); ++index) {
        skillsUI[index]->ChangeSelect(false);
        const Tween drop = Slide(skillsUI[index]->Owner(), kOffScreen, 0, 1.3f)
                               .Delay((index + 1) * kCardInterval)
                               .Easing(Ease::outElastic);
        // The drop still starts from its own height, once its turn comes.
        Widget::Of(skillsUI[index]->Owner())->offset.y = kOutOfSight;
        if (index != kMiddleCard) continue;
        drop.OnComplete([this] {
            // A card can be taken before this drop ends, and a late completion must not reopen the
            // selection.
            if (!isActive_) return;
            isShowed_ = true;
            // A lone card gives index 0, three give the middle one. With no cards the result is
            // -1, which OnSelectSkill refuses.
            OnSelectSkill(std::min(kMiddleCard, Count(perks_) + Count(customCards_) - 1));
        });
    }
}

void PassiveSkillsUI::OnFrame() {
    if (!isActive_ || !isShowed_) return;
    // Without a current selection the pad would have nothing to move from.
    if (!Selection::Current()) DefaultSelection->Select();
    if (!KeyBinding::Instance || !HasIndex(skillsUI, selected_)) return;
    const InputDataTriggers& pressed = KeyBinding::Instance->InputData().WasPressed;
    if (pressed.Btn_L2.triggered) skillsUI[selected_]->ChangeDescription(false);
    if (pressed.Btn_R2.triggered) skillsUI[selected_]->ChangeDescription(true);
}

void PassiveSkillsUI::OnSelectSkill(int index) {
    if (!isShowed_ || !HasIndex(skillsUI, index)) return;
    selected_ = index;
    for (int card = 0; card < Count(skillsUI); ++card) skillsUI[card]->ChangeSelect(card == index);
    // Skipped if the card already holds the selection, since a card's OnSelect leads back here.
    if (Selection::Current() != skillsUI[index]->Owner()) Selection::Set(skillsUI[index]->Owner());
}

void PassiveSkillsUI::ActivateSkill(int index) {
    if (!isActive_ || Time::RealNow() < selectionDelay_) return;
    // A press while the cards still fall only opens the selection early. The next press on an
    // unselected card selects it, and one more takes it.
    if (!std::exchange(isShowed_, true)) return;
    if (index != selected_) return OnSelectSkill(index);

    // Both flags fall before the perk is handed over, so a further press cannot take a second
    // card.
    isShowed_ = isActive_ = false;
    if (customCards_.empty()) {
        taker_->AddPassiveSkill(perks_.at(index));
    } else {
        customCards_.at(index)->OnActivate();
    }
    // The taken card may still be dropping, and its old tweens must not run on into the punch.
    Tween::KillAllOf(skillsUI[index]->Owner());
    Tween::PunchScale(skillsUI[index]->Owner(), {0.14f, 0.14f, 0}, 0.4f, 4, 0.5f).OnComplete([this, index] {
        AnimateClosing(index);
    });
    GameManager::Instance->screenState = ScreenStates::GAME;
    Selection::Clear();
    // A timer left from an earlier closing could hide this overlay or restart time at the wrong
    // moment.
    closing_.Stop();
    closing_ = Start(DisableCoroutine());
}

void PassiveSkillsUI::AnimateClosing(int taken) {
    for (int index = 0; index < Count(skillsUI); ++index) {
        Tween::KillAllOf(skillsUI[index]->Owner());
        // The taken card leaves downwards, the others upwards.
        Slide(skillsUI[index]->Owner(), 0, index == taken ? -kOffScreen : kOffScreen, 0.5f).Easing(Ease::inBack);
    }
    Tween::Fade(txt_header, 0, 0.5f).Delay(0.5f).OnComplete(ResumeTime);
    Tween::Fade(txt_header2, 0, 0.4f).Delay(0.8f);
    // This fade ends last but one step matters more than its look: it hides the content and stops
    // the timer, which is then no longer needed.
    Tween::Fade(img_bg, 0, 0.7f).Delay(0.3f).OnComplete([this] {
        ShowContent(false);
        closing_.Stop();
    });
}

// Lets the game go on even if the closing animation is cut short.
Routine PassiveSkillsUI::DisableCoroutine() {
    // Counted in real seconds, as game time may stand still. The animation needs about 1.4
    // seconds, 0.4 for the punch and 1 for the fades, so it normally finishes first.
    co_await RealSeconds(kLongestClosing);
    ShowContent(false);
    ResumeTime();
    Selection::Clear();
}

}  // namespace gloam
