/*
 * Fills one daily quest card and handles its claim, its bestiary link and the reopening of the
 * panel. Initialize gives the card its quest and shows it; GetReward takes the quest off the daily
 * list, removes the card and has the base spawn the gems. Work that must happen later is scheduled
 * on the BaseManager, which outlives the card.
 */
#include "game/world/quest_base_menu_button.h"

#include "game/base/base_manager.h"
#include "game/world/bestiary_ui.h"
#include "game/world/daily_quests.h"
#include "game/world/quest.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(QuestBaseMenuButton, Component) {
    FIELDS(checkmark, getRewardButton, questDescription, rewardValue, typeIcon, progress, descriptionFrame,
           minDescrPosition, maxDescrPosition, defaultIcons, FloatGemPREFAB);
    METHODS(ShowBesty, GetReward, ReloadDailyQuests, ShowDailyQuestsWithoutChangeState);
}

namespace {
constexpr float kReloadDelay = 0.015f;
constexpr float kReopenDelay = 0.2f;
}  // namespace

void QuestBaseMenuButton::OnEnable() {
    // A card that has no quest yet hides itself. Initialize therefore sets q before it activates
    // the owner.
    if (!q) Owner()->SetActive(false);
}

void QuestBaseMenuButton::Initialize(Shared<Quest> quest) {
    q = std::move(quest);
    const bool ready = q->IsReady();
    checkmark->SetActive(ready);
    getRewardButton->SetActive(ready);
    Widget& frame = *Widget::Of(descriptionFrame);
    const Vec2 place = ready ? minDescrPosition : maxDescrPosition;
    frame.offset.x = place.x;
    frame.width = place.y;
    // The icons must follow the order of QuestTypes; at() throws for a type without one.
    typeIcon->sprite = defaultIcons.at(static_cast<int>(q->QType));
    // The cast keeps the division from being an integer one: 5 of 20 fills 0.25 of the bar. The
    // target must not be 0.
    progress->fillAmount = Clamp01(static_cast<float>(q->CurrentValue()) / q->conditionValue);
    questDescription->SetText(q->DescriptionID(false));
    rewardValue->SetText(Format("+{0}", q->rewardValue));
    // A control that is not interactable is drawn grey, which a quest under way is not.
    GetComponent<Button>()->SetEnabled(q->HasBestiaryEntry());
    Owner()->SetActive(true);
}

void QuestBaseMenuButton::ShowBesty() {
    // The condition is a creature's id here, because the button is enabled only for a quest with a
    // bestiary entry.
    BestiaryUI::Instance->ShowBestiary(q->conditionString);
}

void QuestBaseMenuButton::GetReward(bool reload) {
    // Readiness is tested first, so an unfinished quest stays listed. Payment depends on Unlist
    // succeeding, which is what stops a second claim.
    if (!q->IsReady() || !daily_quests::Unlist(*q)) return;
    BaseManager& base = *BaseManager::Instance;
    const Vec2 place = Widget::Of(getRewardButton)->ScreenRect().Center();
    // At once, or the refresh that follows the gems would deal this card another quest.
    DestroyNow(Owner());
    base.GemsSpawn(FloatGemPREFAB, place, q->rewardValue);
    if (reload) base.After(kReloadDelay, [&base] { base.CheckTodayQuestsToList(); });
}

// The card goes down with the panel, so the base keeps the time.
void QuestBaseMenuButton::ReloadDailyQuests() {
    BaseManager& base = *BaseManager::Instance;
    Log::Info("hide");
    base.ShowDailyQuestsWithoutChangeState(false);
    base.After(kReopenDelay, [&base] {
        Log::Info("show");
        base.ShowDailyQuestsWithoutChangeState(true);
    });
}

void QuestBaseMenuButton::ShowDailyQuestsWithoutChangeState() {
    BaseManager::Instance->ShowDailyQuestsWithoutChangeState(true);
}

}  // namespace gloam
