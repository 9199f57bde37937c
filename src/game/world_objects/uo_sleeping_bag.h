// Slowly restores the first hero who lay down on it, whenever someone stands there.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Character;
class Creature;

class UO_SleepingBag : public IUO {
public:
    Ref<Character> _sleepingCharacter;

    bool Condition(Ref<Creature> t) override;
    void OnStay() override;
    void OnUse() override;

private:
    int stepsRested_ = 0;
};

}  // namespace gloam
