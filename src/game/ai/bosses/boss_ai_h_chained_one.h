// The Chained One: a champion who fights with the ordinary monster brain, which the scene manager drives.
#pragma once

#include "game/ai/bosses/duellist.h"

namespace gloam {

class BossAI_H_ChainedOne : public Duellist {
public:
    void OnFirstFrame() override { BeginAsChampion(); }
    void OnFrame() override { DecayDamageLimit(); }
};

}  // namespace gloam
