// The name and health of the creature that a hero has targeted. Bosses have a bar of their own.
#pragma once

#include "game/player/stats_bar.h"

namespace gloam {

class Creature;

class PlayerTargetStatsUI : public Component {
public:
    StatsBar hpBar_1, hpBar_2;  // The two halves, which shrink towards the middle.
    Ref<Label> txt_targetName, txt_targetClass;

    void UpdateStats(Ref<Creature> target);

private:
    void Describe(const Creature& target);

    Ref<Creature> cachedTarget_;
};

}  // namespace gloam
