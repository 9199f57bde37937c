/*
 * Offers, renews and pays out the daily quests. CheckTodayQuestsToList is the centre: it settles
 * the day of the streak, has RenewQuests replace a list that is not of today, and deals the cards
 * from whatever is listed then. Showing the window, claiming and the debug methods end in that
 * check, or leave the list for a later one. CheckQuestsOnGemsSpawn is shared with GemsSpawn and
 * keeps a renewal from starting itself again.
 */
#include "game/base/base_manager.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/base_changelog.h"
#include "game/ui/menu_tools.h"
#include "game/world/daily_quests.h"
#include "game/world/quest.h"
#include "game/world/quest_base_menu_button.h"
#include "game/world/quest_manager.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// The count must be above this, so quests begin with the seventh raid.
constexpr int kRaidsBeforeQuests = 6;
constexpr int kHardestDay = 10;

bool IsReady(const Shared<Quest>& quest) {
    return quest->IsReady();
}

}  // namespace

void BaseManager::OfferDailyQuests() {
    if (Prefs::GetInt("maxRaids") <= kRaidsBeforeQuests) return NewQuestGo->Parent()->SetActive(false);
    const std::vector<Shared<Quest>> listed = daily_quests::Listed();
    // The window opens by itself only for a new day or a reward that can be claimed; otherwise the
    // cards are just dealt.
    if (!daily_quests::ListIsOfToday() || std::ranges::any_of(listed, IsReady)) {
        if (!BaseChangelog::Instance || !BaseChangelog::Instance->Pending()) return ShowDailyQuests(true);
        // The changelog goes first. The list is still renewed now, only the window waits.
        BaseChangelog::Instance->dailyQuestsWaiting = true;
        return CheckTodayQuestsToList();
    }
    DealQuestCards(listed);
}

void BaseManager::ShowDailyQuests(bool show) {
    PlayOnceShown(UI_effect);
    // Closing a list that is not shown must not move the gamepad focus.
    if (!show && !menu::IsShown(QuestsListObject)) return;
    ShowDailyQuestsWithoutChangeState(show);
    UpdateDefGamepad();
}

void BaseManager::ShowDailyQuestsWithoutChangeState(bool show) {
    if (!show) return initialized ? menu::Close(QuestsListObject) : QuestsListObject->SetActive(false);
    menu::Open(QuestsListObject);
    CheckTodayQuestsToList();
}

void BaseManager::CheckTodayQuestsToList(int forcedConsecutiveDays) {
    // kDayOfStreak is a marker and not a day; other values are used as given and leave the streak
    // unsettled.
    const int day = forcedConsecutiveDays == kDayOfStreak ? daily_quests::SettleStreak() : forcedConsecutiveDays;
    EverydayQuestDayText->SetText(Format("{0} {1}", LocalizeUpper("UI/Words/Day"), day));
    // Day 4 fills 0.4 of the bar, and from day 10 on it stays full.
    QuestDailyProgress->fillAmount = Clamp01(static_cast<float>(day) / kHardestDay);
    if (!daily_quests::ListIsOfToday()) RenewQuests(day);
    DealQuestCards(daily_quests::Listed());
}

void BaseManager::RenewQuests(int day) {
    // The list is still the old one here, so a check from GemsSpawn would call RenewQuests again
    // without end.
    CheckQuestsOnGemsSpawn = false;
    for (const Shared<Quest>& old : daily_quests::Listed()) {
        if (!old->IsReady()) continue;
        // A finished quest that was never claimed is paid out in gems before its list is replaced.
        GemsSpawn(QuestGO_Prefab->FloatGemPREFAB, Widget::Of(QuestsContainer)->ScreenRect().Center(), old->rewardValue);
    }
    CheckQuestsOnGemsSpawn = true;

    std::vector<Shared<Quest>> quests;
    for (int slot = 0; slot < daily_quests::kPerDay; ++slot) {
        // Difficulty counts from 0: day 1 asks for 0, day 14 for 9. The quests chosen so far are
        // passed along, and a slot without a result is left out, so the list can be shorter than
        // kPerDay.
        const Shared<Quest> quest = QuestManager::Instance->GenerateQuest(Clamp(day, 1, kHardestDay) - 1, quests);
        if (quest) quests.push_back(quest);
    }
    daily_quests::BeginDay(quests);
}

void BaseManager::DealQuestCards(const std::vector<Shared<Quest>>& quests) {
    const auto cards = menu::FitRows(QuestsContainer, QuestGO_Prefab, Count(quests));
    for (int i = 0; i < Count(quests); ++i) cards[i]->Initialize(quests[i]);
    CompleteGo->SetActive(quests.empty());
    NewQuestGo->SetActive(!quests.empty());
    // With no quests the object has just been switched off, so its label is found only if inactive
    // ones are included.
    NewQuestGo->GetComponentInChildren<Label>(Inactive::Include)->SetText(ToText(Count(quests)));
}

// From the last card, since each claim deals the later quests to other cards. The list is then dealt afresh.
void BaseManager::ClaimReadyQuests() {
    const auto cards = QuestsContainer->GetComponentsInChildren<QuestBaseMenuButton>();
    if (cards.empty()) return;
    for (int i = Count(cards) - 1; i >= 0; --i) {
        if (!cards[i]) continue;
        Log::Info("list {0} is ready: {1}", i, cards[i]->q->IsReady());
        cards[i]->GetReward(false);
    }
    ShowDailyQuests(false);
    ShowDailyQuests(true);
}

void BaseManager::Debug_RemoveAllQuests() {
    Prefs::SetInt("radiantQuest_DAY", 0);
    CheckTodayQuestsToList();
}

void BaseManager::Debug_GenerateQuestsForNextDay() {
    Prefs::AddInt("radiantQuest_DAY", 1);
    Prefs::AddInt("consecutive", 1);
    // The forced day is one above the raised count: 3 becomes 4, and day 5 is shown.
    CheckTodayQuestsToList(Prefs::GetInt("consecutive") + 1);
}

void BaseManager::CompleteQuests(bool all) {
    for (const Shared<Quest>& quest : daily_quests::Listed()) {
        if (quest->IsReady()) continue;
        quest->SetValue(quest->conditionValue);
        // For a single quest the method ends here, before the cards are dealt again.
        if (!all) return;
    }
    CheckTodayQuestsToList();
}

void BaseManager::GenerateNewQuests(int today) {
    // Only -1 is told apart, and it clears the stored day; any other argument moves that day back
    // by one. The cards wait for the next check.
    Prefs::SetInt("radiantQuest_DAY", today == -1 ? 0 : Prefs::GetInt("radiantQuest_DAY") - 1);
}

}  // namespace gloam
