/*
 * Keeps the day's quests, the followed slots, the completion count and the streak in stored
 * preferences, with no state in memory. BeginDay writes a fresh list and zeroes the count, Unlist
 * takes a quest out of the list, and CountCompletion feeds the streak that SettleStreak reads back
 * or resets.
 */
#include "game/world/daily_quests.h"

#include "game/core/file_based_prefs.h"
#include "game/world/quest.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"

namespace gloam::daily_quests {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kCompletionsForStreak = 2;
constexpr int kSecondsPerDay = 24 * 60 * 60;

std::vector<std::string> ListedIds() {
    return text::Split(Prefs::GetString("radiantToday"), '*');
}

int Today() {
    return Calendar::Now().DayOfYear();
}

int Yesterday() {
    // Going back by seconds lets 1 January give the last day of December instead of 0.
    return Calendar::Now().PlusSeconds(-kSecondsPerDay).DayOfYear();
}

}  // namespace

std::vector<Shared<Quest>> Listed() {
    std::vector<Shared<Quest>> quests;
    for (const std::string& id : ListedIds()) {
        // An id for which no quest can be loaded is passed over, so the result may be shorter than
        // the stored list.
        if (const Shared<Quest> quest = Quest::LoadDaily(id)) quests.push_back(quest);
    }
    return quests;
}

bool ListIsOfToday() {
    return Prefs::GetInt("radiantQuest_DAY") == Today();
}

void BeginDay(const std::vector<Shared<Quest>>& quests) {
    std::vector<std::string> ids;
    ids.reserve(quests.size());
    for (const Shared<Quest>& quest : quests) ids.push_back(quest->questID);
    // Slots beyond the end of the list are blanked, so no quest of an earlier day stays followed.
    for (int slot = 0; slot < kPerDay; ++slot)
        Prefs::SetString(FollowedKey(slot), HasIndex(ids, slot) ? ids[slot] : "");
    Prefs::SetString("radiantToday", text::Join(ids, "*"));
    Prefs::SetInt("radiantQuest_DAY", Today());
    Prefs::SetInt("todayCompleted", 0);
}

bool Unlist(const Quest& quest) {
    std::vector<std::string> ids = ListedIds();
    if (std::erase(ids, quest.questID) == 0) return false;
    std::string rest;
    for (const std::string& id : ids) rest += id + "*";
    Prefs::SetString("radiantToday", rest);
    return true;
}

void CountCompletion() {
    Prefs::AddInt("todayCompleted", 1);
    // Testing for equality lets the streak grow once per list: the first completion returns here,
    // the second counts, and a third returns again.
    if (Prefs::GetInt("todayCompleted") != kCompletionsForStreak) return;
    Prefs::SetInt("radiantQuest_DAY_COMPLETED", Today());
    Prefs::AddInt("consecutive", 1);
}

// A streak of 4 that was last counted yesterday gives 5. Once today is counted the stored value is
// itself 5, so the answer stays the same all day.
int SettleStreak() {
    const int lastCounted = Prefs::GetInt("radiantQuest_DAY_COMPLETED");
    if (lastCounted == Yesterday()) return Prefs::GetInt("consecutive") + 1;
    if (lastCounted == Today()) return Prefs::GetInt("consecutive");
    Prefs::SetInt("consecutive", 0);
    Prefs::SetInt("radiantQuest_DAY_COMPLETED", 0);
    return 1;
}

std::string FollowedKey(int slot) {
    return Format("questInList{0}", slot);
}

}  // namespace gloam::daily_quests
