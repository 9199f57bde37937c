// What both kinds of spawner share: the timer, the limits, and the care of what they have made.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AIController;
class Creature;

class TimedSpawner : public Component {
public:
    float timer = 0;  // seconds between spawns, and after a spawned monster is found gone
    float next = 10;
    float range = 0;
    float spawnChance = 0;         // per physics step, once the timer has run out
    int maxCreatures_OneTime = 0;  // 0 is no limit, for both
    int maxCreatures_All = 0;
    bool killAllOnDestroy = false;
    LayerMask obstacles;

    std::vector<Ref<SceneObject>> mobsList;
    std::vector<Ref<AIController>> mobsFriendly;  // the spawner ticks these itself
    int spawnedCount = 0;
    Ref<SceneObject> player;

    // Forgets the monsters that are gone.
    void ClearList();

    void OnEnable() override;
    void OnDestroy() override;

protected:
    void TickFriends();
    // Whether the limits, the timer, the chance and the hero's distance all allow a spawn in this step.
    bool IsDue(float reachSqr);
    // A free point within range that can be reached in a straight line from `clearance` beyond the spawner's centre.
    std::optional<Vec2> FindSpawnPoint(float freeRadius, float clearance) const;
    static void Weaken(Creature& monster);
    void CountSpawn(const Creature& monster);
};

}  // namespace gloam
