#include "game/base/base_manager.h"
#include "game/ui/menu_tools.h"

namespace gloam {

// TODO(base): the daily quests: the offer on arriving, the list, its screen and claiming with the pad.
void BaseManager::OfferDailyQuests() {
    NewQuestGo->Parent()->SetActive(false);
}

void BaseManager::ShowDailyQuests(bool /*show*/) {}

void BaseManager::CheckTodayQuestsToList() {}

void BaseManager::ClaimReadyQuests() {}

}  // namespace gloam
