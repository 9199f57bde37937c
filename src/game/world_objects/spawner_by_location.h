// Creates the monsters of the current location, and now and then those of another. They are local to each peer.
#pragma once

#include "game/actors/mob_types.h"
#include "game/world_objects/timed_spawner.h"

namespace gloam {

class SpawnerByLocation : public TimedSpawner {
public:
    using Monsters = std::vector<Ref<SceneObject>>;

    float chanceToGenerateFromOtherLocation = 0.2f;
    Monsters mobsCatacombs, mobsCrypt, mobsPrison, mobsGarden, mobsHill, mobsBorderlands, mobsGrotto;
    MobUppers MobUpper = MobUppers::normal;  // for those that have no variant
    bool ignoreForClear = false;             // it keeps no track of them
    bool mobsAutoLvl = false;                // they are stronger than the floor's own, and need not be killed
    bool mobsAutoFindPlayer = false;
    float maxSqrDistance = 320;

    void OnPhysicsStep() override;

private:
    const Monsters& ChooseList() const;
    void Spawn(Ref<SceneObject> kind, Vec2 point);
};

}  // namespace gloam
