// Opens one of the storage chests, whose contents outlast the run.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Creature;

class UO_Chest : public IUO {
public:
    std::string chestCustomID;

    bool Condition(Ref<Creature> t) override;
    void OnUse() override;
};

}  // namespace gloam
