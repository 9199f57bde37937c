/*
 * Holds the quests taken so far and adds new ones. Whether a quest was taken is read from the
 * stored number under its id, so main quests come back from the catalogue in OnCreate, while daily
 * ones are fetched by LoadRadiantQuests.
 */
#include "game/world/quest_list.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/world/daily_quests.h"
#include "game/world/quest.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(QuestList, Component) {
    FIELDS(questsMainList, GetMainQuest, GetRadiantQuest);
}

namespace {

bool WasTaken(const Quest& quest) {
    // A main quest stores 1 here and a daily one its target, so the target must not be 0.
    return FileBasedPrefs::GetInt(quest.questID) != 0;
}

void Announce(const std::string& title, const Shared<AudioClip>& sound) {
    // Without a GameManager the quest is still taken, just with no message.
    if (GameManager::Instance)
        GameManager::Instance->ShowMessage(Format("{0} \"{1}\"", Localize("questGet1"), title), sound);
}

}  // namespace

void QuestList::OnCreate() {
    for (const Shared<Quest>& quest : questsMainList) {
        if (WasTaken(*quest)) AddMainQuest(quest);
    }
}

void QuestList::AddMainQuest(const Shared<Quest>& quest) {
    quest->InitBaseDescr();
    questsMain.push_back(quest);
}

void QuestList::AddQuest(Shared<Quest> q) {
    if (WasTaken(*q)) return;
    if (q->daily) {
        questsRadiant.push_back(q);
        q->StoreAsNew();
        // The text must exist already: unlike a main quest, a daily one does not get InitBaseDescr
        // here.
        return Announce(q->DescriptionID(true), GetRadiantQuest);
    }
    AddMainQuest(q);
    FileBasedPrefs::SetInt(q->questID, 1);
    Announce(Localize(q->questID), GetMainQuest);
}

void QuestList::LoadRadiantQuests() {
    for (const Shared<Quest>& quest : daily_quests::Listed()) {
        const auto same = [&](const Shared<Quest>& held) { return held->questID == quest->questID; };
        // Compared by id, so a repeated call adds no duplicates and keeps the records already
        // held.
        if (std::ranges::none_of(questsRadiant, same)) questsRadiant.push_back(quest);
    }
}

std::vector<Shared<Quest>> QuestList::All() const {
    std::vector<Shared<Quest>> all = questsMain;
    all.insert(all.end(), questsRadiant.begin(), questsRadiant.end());
    return all;
}

}  // namespace gloam
