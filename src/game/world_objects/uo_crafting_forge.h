// Opens the forge screen.
#pragma once

#include "game/world_objects/tended_service.h"

namespace gloam {

class Creature;

class UO_CraftingForge : public TendedService {
public:
    bool Condition(Ref<Creature> /*t*/) override { return IsKeeperFriendly(); }
    void OnUse() override;
};

}  // namespace gloam
