/*
 * Fills the world map's list with the quests that are not ready yet, one item each, and lets an
 * item open the bestiary at its quest's entry.
 */
#include "game/world/world_map_quest_list.h"

#include "game/world/bestiary_ui.h"
#include "game/world/quest.h"
#include "game/world/quest_manager.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(WorldMap_QuestItem, Component) {
    FIELDS(icon, title, description, reward, defaultIcons);
    METHODS(ShowBesty);
}

REFLECT(WorldMap_QuestList, Component) {
    FIELDS(QuestItem_Prefab, QuestList_Parent, emptyNote);
}

void WorldMap_QuestItem::Set(Shared<Quest> quest) {
    tempQuest = quest;
    // The icons must be in the order of the quest types, with one for each.
    icon->sprite = defaultIcons.at(static_cast<int>(quest->QType));
    title->SetText(quest->TypeTitle());
    description->SetText(quest->DescriptionID(false));
    description->GetComponent<Button>()->SetEnabled(quest->HasBestiaryEntry());
    reward->SetText(Format("+{0}", quest->rewardValue));
}

void WorldMap_QuestItem::ShowBesty() {
    if (BestiaryUI::Instance) BestiaryUI::Instance->ShowBestiary(tempQuest->conditionString);
}

void WorldMap_QuestList::Initialize() {
    quests = QuestManager::GetRadiantQuestsList();
    // Old items go first, so that filling the list again does not double them.
    QuestList_Parent->DestroyChildren();
    // The note is up until a quest is added, so it also stays when every quest is ready.
    emptyNote->SetActive(true);
    for (const Shared<Quest>& quest : quests) {
        if (quest->IsReady()) continue;
        Instantiate(QuestItem_Prefab, QuestList_Parent)->Set(quest);
        emptyNote->SetActive(false);
    }
}

}  // namespace gloam
