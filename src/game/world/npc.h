// A character who talks, trades and, when provoked, fights. It is its own brain's keeper.
#pragma once

#include "game/actors/mob.h"

namespace gloam {

class DialogueNode;

class NPC : public Mob {
public:
    enum class NPC_Type { _default, Mentor, Trader };

    NPC_Type Type = NPC_Type::_default;
    bool atFight = false;
    Ref<SceneObject> RangeObj;  // its senses, without which it picks no fight
    Ref<SpriteRenderer> WeaponRightHandSprite;

    std::optional<std::string> Dialogue;  // it talks only when this is set
    Shared<Sprite> portrait;
    int dialogueIndex = 0;  // the node that the next conversation opens with
    std::vector<Shared<DialogueNode>> NodesList;
    std::vector<Shared<DialogueNode>> RandomNodes;  // one stands in when the list is empty

    // What was taken from its goods, and what it takes back when it wins.
    std::vector<Shared<SO_Item>> itsMyItemsList;
    int itsMyCoins = 0;

    void RefreshDialogueNodes();
    void CheckRandomNodes();
    void Trader_AngryPrices(bool increase);
    void Staing() {}

    void Death() override;
    void OnCreate() override { RefreshDialogueNodes(); }
    void OnFrame() override;
    void OnPhysicsStep() override;
};

}  // namespace gloam
