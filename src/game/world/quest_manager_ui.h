// The quest log, a page of the inventory screen, and the lines of the followed quests on the heads-up display. It sits
// beside the scene manager, since those lines are kept up while the page is hidden.
#pragma once

#include "game/world/daily_quests.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Label;
class Quest;
class QuestButton;
class QuestList;

class QuestManagerUI : public Component {
public:
    static inline Ref<QuestManagerUI> Instance;

    // The parent of each is its section of the log, which is hidden while empty.
    Ref<SceneObject> MainQuestsContainer, RadiantQuestsContainer;
    Ref<QuestButton> QuestButton_Prefab;
    Ref<Label> QuestTitle, QuestGoal, QuestReward, QuestDescription;
    Ref<SceneObject> FollowButton, BestyButton;
    // The parent of each is its frame, whose first child holds the done mark.
    std::vector<Ref<Label>> questTexts;
    Ref<SceneObject> noQuestsNote, noSelectionNote, noFollowedNote;
    Shared<AudioClip> sfx_selectQuest, sfx_followQuest;

    std::array<Shared<Quest>, daily_quests::kPerDay> questItems;  // The followed quests.
    Ref<QuestList> QL;
    Shared<Quest> selected;

    void LoadQuestsUI();
    void LoadFollowedQuests();
    void SelectQuest(Shared<Quest> q);
    bool FollowedContains(const Shared<Quest>& q) const { return SlotOf(q) >= 0; }
    void ButtonFollowThisQuest();
    void UpdateFollowedQuests();
    void ShowBesty();

    void OnCreate() override { Instance = this; }
    void OnFirstFrame() override;

private:
    void FillSection(Ref<SceneObject> container, const std::vector<Shared<Quest>>& quests) const;
    void DrawDetails();
    int SlotOf(const Shared<Quest>& quest) const;
};

}  // namespace gloam
