// A placeholder that the generator turns into some monster of the floor's location.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class AIController;
class Creature;

class RandomMob : public Component {
public:
    using Monsters = std::vector<Ref<SceneObject>>;

    c::MapTypes location = c::MapTypes::CATACOMBS;
    float chance = 1;
    Monsters catacombsMobs, cryptMobs, prisonMobs, tombMobs, waterDungMobs, ruinsMobs, grottoMobs;
    bool disableWalking = false;
    bool disableMeleeCombat = false;
    float speedMovement_mod = 1;
    float speedAttack_mod = 1;
    float range_mod = 1;
    int lvl_mod = 0;
    bool autoFindPlayer = false;
    std::string next;      // the floor's scene, which decides the location
    Ref<AIController> ai;  // authored for a location that has no list

    void Init();
    void Replace();

    void OnFirstFrame() override;

private:
    int RollLevel(const Creature& monster) const;
    void Adjust(Creature& monster) const;
    Routine HuntHero();
};

}  // namespace gloam
