// Lets a hero raise a fallen companion, for half of his own health.
#pragma once

#include "game/world_objects/iuo_press.h"

namespace gloam {

class Creature;

class UO_RessurectCreature : public IUOPress {
public:
    Ref<Creature> parentCreature;

    bool Condition(Ref<Creature> t) override;
    void OnUse() override;
    void OnPhysicsStep() override;

private:
    bool fallen_ = false;
};

}  // namespace gloam
