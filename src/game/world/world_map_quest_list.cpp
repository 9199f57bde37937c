#include "game/world/world_map_quest_list.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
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

namespace {
constexpr int kBestiaryLevelForLinks = 2;
}

void WorldMap_QuestItem::Set(Shared<Quest> quest) {
    tempQuest = quest;
    icon->sprite = defaultIcons.at(static_cast<int>(quest->QType));
    title->SetText(Localize("Quests/UI/Details/Type_" + EnumName(quest->QType)));
    description->SetText(quest->DescriptionID(false));
    description->GetComponent<Button>()->interactable =
        quest->QType == QuestTypes::KILLING_MONSTERS &&
        FileBasedPrefs::GetInt("bld_bestiary") >= kBestiaryLevelForLinks &&
        FileBasedPrefs::GetInt("besty_count_" + quest->conditionString) > 0;
    reward->SetText(Format("+{0}", quest->rewardValue));
}

void WorldMap_QuestItem::ShowBesty() {
    if (BestiaryUI::Instance) BestiaryUI::Instance->ShowBestiary(tempQuest->conditionString);
}

void WorldMap_QuestList::Initialize() {
    quests = QuestManager::Instance->GetRadiantQuestsList();
    QuestList_Parent->DestroyChildren();
    emptyNote->SetActive(true);
    for (const Shared<Quest>& quest : quests) {
        if (quest->IsReady()) continue;
        Instantiate(QuestItem_Prefab, QuestList_Parent)->Set(quest);
        emptyNote->SetActive(false);
    }
}

}  // namespace gloam
