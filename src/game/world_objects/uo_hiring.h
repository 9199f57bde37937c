// Offers the creature that carries it for hire.
#pragma once

#include "game/world_objects/tended_service.h"

namespace gloam {

class Creature;

class UO_Hiring : public TendedService {
public:
    bool Condition(Ref<Creature> t) override;
    void OnUse() override;

private:
    void Idle() override;
};

}  // namespace gloam
