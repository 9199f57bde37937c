/*
 * Advances quests when the game reports an event, and rewards or follows up those that become
 * ready. SendCondition matches the event against the quests in QL and passes the newly finished
 * ones to Complete. A finished main quest leads, after a pause, to the next one in the catalogue;
 * a finished daily quest gives experience and statistics, while its gems wait to be claimed.
 */
#include "game/world/quest_manager.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/character_statistic_database.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/world/daily_quests.h"
#include "game/world/quest.h"
#include "game/world/quest_list.h"
#include "game/world/quest_manager_ui.h"
#include "platform/audio/audio_clip.h"

namespace gloam {

REFLECT(QuestManager, Component) {
    FIELDS(mobsNames, mobClasses, locationsArray, mobsName_mobClassesCHANCE, countsEnumKills1, countsEnumKills2,
           countsEnumKills3, countsEnumFloor1, countsEnumFloor2, countsEnumFloor3, QuestDoneSound, QL);
    METHODS(SendMainQuest, OfferNextMainQuest);
}

namespace {

constexpr int kExperiencePerGem = 10;
constexpr float kMessageSeconds = 3.5f;
constexpr std::pair<QuestTypes, StatisticTypesChilds> kStatisticOfType[] = {
    {QuestTypes::KILLING_MONSTERS, StatisticTypesChilds::quests_killMonsters},
    {QuestTypes::KILLING_MONSTERS_CLASS, StatisticTypesChilds::quests_killMonsterType},
    {QuestTypes::MOVE_TO_FLOOR, StatisticTypesChilds::quests_goToFloor}};

}  // namespace

void QuestManager::OnCreate() {
    Instance = this;
    // A list set in the scene takes precedence over the one beside this component.
    if (!QL) QL = GetComponent<QuestList>();
}

std::vector<Shared<Quest>> QuestManager::GetRadiantQuestsList() {
    return daily_quests::Listed();
}

void QuestManager::SendMainQuest(int index) {
    // Only an index above the stored one passes: with 2 stored, 3 is sent and 2 is not. AddQuest
    // then drops a quest already taken.
    if (FileBasedPrefs::GetInt("questMainIndex") < index && HasIndex(QL->questsMainList, index)) {
        QL->AddQuest(QL->questsMainList[index]);
    }
}

void QuestManager::OfferNextMainQuest() {
    if (!QL || !GameManager::Instance || GameManager::Instance->location == Locations::tutorial) return;
    // True for an empty list as well, which is how the first main quest gets offered.
    if (!std::ranges::all_of(QL->questsMain, [](const Shared<Quest>& quest) { return quest->IsReady(); })) return;
    const auto untaken = std::ranges::find_if(
        QL->questsMainList, [](const Shared<Quest>& quest) { return FileBasedPrefs::GetInt(quest->questID) == 0; });
    if (untaken == QL->questsMainList.end()) return;
    QL->AddQuest(*untaken);
    if (QuestManagerUI::Instance && QuestManagerUI::Instance->QL) QuestManagerUI::Instance->LoadQuestsUI();
}

Routine QuestManager::OfferNextMainQuestSoon() {
    co_await Seconds(kMessageSeconds);
    // The conditions are checked after the wait, not before it. If two of these routines overlap,
    // the later one finds the quest just taken and offers nothing while that is unfinished.
    OfferNextMainQuest();
}

void QuestManager::SendCondition(QuestTypes type, const std::string& value, int valueINT) {
    const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (!hero) return;
    // Must be set before the loop, since Complete gives the experience to Char.
    if (!Char) Char = hero;
    for (const Shared<Quest>& quest : QL->All()) {
        // Skipping ready quests means that Complete runs only at the step that reaches the target,
        // so no later event rewards the quest again.
        if (quest->QType != type || quest->conditionString != value || quest->IsReady()) continue;
        valueINT == 0 ? quest->PlusOne() : quest->SetValue(valueINT);
        if (quest->IsReady()) Complete(*quest);
    }
    if (QuestManagerUI::Instance) QuestManagerUI::Instance->UpdateFollowedQuests();
}

// Expects a quest that has just become ready, and a GameManager, which SendCondition has already
// checked.
void QuestManager::Complete(const Quest& quest) {
    GameManager::Instance->ShowMessage(Format("{0} \"{1}\" {2}", Localize("Quests/UI/Quest"), quest.TypeTitle(),
                                              Localize("Quests/UI/Details/questReady")),
                                       QuestDoneSound);
    if (!quest.daily) {
        quest.CheckQuest();
        Start(OfferNextMainQuestSoon());
        return;
    }
    // A reward of 12 gems also brings 120 experience.
    Char->AddXP(quest.rewardValue * kExperiencePerGem, true);
    daily_quests::CountCompletion();
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypes::quests);
    for (const auto& [type, statistic] : kStatisticOfType) {
        // A type without a row in the table, such as FIND_ITEM, counts only towards the general
        // total.
        if (type == quest.QType) CharacterStatisticDatabase::AddValue_All_Simple(statistic);
    }
}

}  // namespace gloam
