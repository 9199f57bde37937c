// The daily quests that are still to be done, as the world map lists them.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class Label;
class Quest;
class Sprite;

class WorldMap_QuestItem : public Component {
public:
    Ref<Image> icon;
    Ref<Label> title, description, reward;
    std::vector<Shared<Sprite>> defaultIcons;  // By type of quest.
    Shared<Quest> tempQuest;

    void Set(Shared<Quest> quest);
    void ShowBesty();
};

class WorldMap_QuestList : public Component {
public:
    Ref<WorldMap_QuestItem> QuestItem_Prefab;
    Ref<SceneObject> QuestList_Parent;
    Ref<SceneObject> emptyNote;
    std::vector<Shared<Quest>> quests;

    void Initialize();
    void OnFirstFrame() override { Initialize(); }
};

}  // namespace gloam
