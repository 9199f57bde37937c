// A quest: what it asks for, and what it pays. Only the record lives here; target, progress and reward are stored under
// its id, so any number of records may stand for the same quest.
#pragma once

#include "game/world/quest_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class Label;
class Sprite;

class Quest : public Asset {
public:
    std::string questID;
    Shared<Sprite> icon;  // Of a main quest.
    QuestTypes QType = QuestTypes::KILLING_MONSTERS;
    std::string conditionString;  // A creature's id or class, an item's name, or a location.
    int conditionValue = 0;
    bool daily = false;
    bool instantReward = false;
    std::string rewardStr = "gems";  // The stored currency.
    int rewardValue = 0;

    Ref<Label> followedListItem;
    std::string baseDescr, clearDescr;  // The first may mark a creature's name as a link.

    static Shared<Quest> MakeDaily(QuestTypes type, std::string condition);
    // Empty for an id that no stored daily quest has.
    static Shared<Quest> LoadDaily(const std::string& id);
    // Stores target and reward, and clears the progress.
    void StoreAsNew() const;

    int CurrentValue() const;
    bool IsReady() const { return CurrentValue() >= conditionValue; }
    void SetValue(int value);
    void PlusOne() { SetValue(CurrentValue() + 1); }
    void CheckQuest() const;

    void InitBaseDescr();
    std::string DescriptionID(bool getClear) const;
    std::string TypeTitle() const;
    // A main quest's own name and story; a daily quest is named by its type and has no story.
    std::string Title() const;
    std::string Story() const;
    std::string ToString() const;
    // Whether the bestiary can show where its creature lives.
    bool HasBestiaryEntry() const;
    void UpdateFollowed() const { ShowOnFollowedLine(false); }
    void ShowOnFollowedLine(bool getClear) const;
};

}  // namespace gloam
