// Makes the daily quests and hears of everything that can advance a quest.
#pragma once

#include "game/world/quest_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class Quest;

class QuestManager : public Component {
public:
    static inline Ref<QuestManager> Instance;

    // TODO(world): the quests.
    std::vector<Shared<Quest>> GetRadiantQuestsList() const { return {}; }
    void SendCondition(QuestTypes /*type*/, const std::string& /*value*/, int /*valueINT*/) {}

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
