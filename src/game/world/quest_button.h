// One entry of the quest log.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Quest;
class Sprite;

class QuestButton : public Component {
public:
    Ref<Image> Icon;
    Ref<Label> Title, Description;
    std::vector<Shared<Sprite>> defaultIcons;  // Of daily quests, by type.
    Shared<Quest> quest;

    void SetQuest(Shared<Quest> q);
    void UpdateDescription();
    void SelectQuestButton();

    void OnEnable() override { UpdateDescription(); }
};

}  // namespace gloam
