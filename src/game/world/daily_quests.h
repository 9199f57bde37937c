// The stored list of today's quests, and the streak of days on which two of them were completed. Days are stored as
// days of the year.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Quest;

namespace daily_quests {

inline constexpr int kPerDay = 3;

// Those that are not claimed yet, as new records.
std::vector<Shared<Quest>> Listed();
bool ListIsOfToday();
// Makes these today's list, and the followed quests.
void BeginDay(const std::vector<Shared<Quest>>& quests);
// False when the quest was not on the list.
bool Unlist(const Quest& quest);

void CountCompletion();
// Today's place in the streak, from 1. A streak that was broken is forgotten.
int SettleStreak();

// The key that holds the id of a followed quest.
std::string FollowedKey(int slot);

}  // namespace daily_quests
}  // namespace gloam
