// A quest: what it asks for, and what it pays.
#pragma once

#include "game/world/quest_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class Quest : public Asset {
public:
    QuestTypes QType = QuestTypes::KILLING_MONSTERS;
    std::string conditionString;
    int rewardValue = 0;

    // TODO(world): the progress and the texts.
    bool IsReady() const { return false; }
    std::string DescriptionID(bool /*clear*/) const { return {}; }
};

}  // namespace gloam
