// An altar that calls up a group of creatures, who fight beside its user for a while.
#pragma once

#include "game/core/c.h"
#include "game/world_objects/altar.h"

namespace gloam {

class Buff;
class Mob;

struct RandomCreature {
    std::vector<Ref<Mob>> creatures;
    int minFloor = 0;  // the group appears only below this floor
    float time = 0;
};

class UO_AltarSpawnCreature : public Altar {
public:
    std::vector<RandomCreature> creatures;
    bool randomCreature = false;  // otherwise the last group that the depth allows
    c::Factions creatureFaction = c::Factions::Human;
    float rangeAroundTarget = 1;
    Shared<Buff> buff;  // shows the user how long they stay

    void DisableIUO() override;
    void OnUse() override;

private:
    const RandomCreature* ChooseGroup() const;
    Vec2 FreePointNearUser() const;
    void Summon(Ref<Mob> kind, float seconds);
};

}  // namespace gloam
