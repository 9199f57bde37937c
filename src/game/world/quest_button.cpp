#include "game/world/quest_button.h"

#include "game/core/texts.h"
#include "game/world/quest.h"
#include "game/world/quest_manager_ui.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(QuestButton, Component) {
    FIELDS(Icon, Title, Description, defaultIcons);
    METHODS(SelectQuestButton);
}

void QuestButton::SetQuest(Shared<Quest> q) {
    quest = std::move(q);
    UpdateDescription();
}

void QuestButton::UpdateDescription() {
    if (!quest) return;
    Icon->sprite = quest->daily ? defaultIcons.at(static_cast<int>(quest->QType)) : quest->icon;
    Title->SetText(quest->daily ? quest->TypeTitle() : "NO TRANSLATE");
    Description->SetText(quest->IsReady() ? Localize("Quests/UI/Done") : quest->DescriptionID(false));
}

void QuestButton::SelectQuestButton() {
    QuestManagerUI::Instance->SelectQuest(quest);
}

}  // namespace gloam
