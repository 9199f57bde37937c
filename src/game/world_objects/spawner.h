// Creates monsters near a hero for as long as it is enabled.
#pragma once

#include "game/world_objects/timed_spawner.h"

namespace gloam {

class NetEntity;

class Spawner : public TimedSpawner {
public:
    std::vector<Ref<SceneObject>> mobs;
    bool ignoreMobsCountOnFloor = false;
    bool addToGameManager = true;  // its monsters must go before the floor is cleared

    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void Spawn(Vec2 point);

    Ref<NetEntity> entity_;
};

}  // namespace gloam
