// The quests under way in this scene. It sits beside the QuestManager.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Quest;

class QuestList : public Component {
public:
    std::vector<Shared<Quest>> questsMainList;  // The catalogue.
    Shared<AudioClip> GetMainQuest, GetRadiantQuest;

    std::vector<Shared<Quest>> questsMain, questsRadiant;

    // Does nothing for a quest that was taken before.
    void AddQuest(Shared<Quest> q);
    void LoadRadiantQuests();
    // The main quests, then the daily ones.
    std::vector<Shared<Quest>> All() const;

    void OnCreate() override;

private:
    void AddMainQuest(const Shared<Quest>& quest);
};

}  // namespace gloam
