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
    Title->SetText(quest->Title());
    // A main quest pays as it is done; a daily one waits to be claimed at the base.
    const char* done = quest->daily ? "Quests/UI/Done" : "Quests/UI/MainDone";
    Description->SetText(quest->IsReady() ? Localize(done) : quest->DescriptionID(false));
}

void QuestButton::SelectQuestButton() {
    QuestManagerUI::Instance->SelectQuest(quest);
}

}  // namespace gloam
