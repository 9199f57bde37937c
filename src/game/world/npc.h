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
    int dialogueIndex = 0;
    std::vector<Shared<DialogueNode>> NodesList;
    // What was taken from its goods, and what it takes back when it wins.
    std::vector<Shared<SO_Item>> itsMyItemsList;
    int itsMyCoins = 0;

    void OnFrame() override;
    void OnPhysicsStep() override;

    // TODO(world): dialogues, and the trader's anger.
    void Trader_AngryPrices(bool /*angry*/) {}
    void RefreshDialogueNodes() {}
};

}  // namespace gloam
