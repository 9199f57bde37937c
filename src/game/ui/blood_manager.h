// The stains on the floor: red blood that some heroes drink, green that poisons, and plasma that restores mana. They
// come from a fixed ring of decals, so a fight creates nothing.
#pragma once

#include "game/ui/blood_type.h"
#include "platform/scene/scene.h"

namespace gloam {

class BloodManager : public Component {
public:
    using BloodType = gloam::BloodType;

    static inline Ref<BloodManager> Instance;

    Ref<SceneObject> bloodPrefab;
    int bloodSize = 50;
    std::vector<Ref<SceneObject>> bloodsPool;  // Other peers' decals join it.
    int bloodsIndex = 0;
    std::vector<Ref<SceneObject>> activeBloodList;  // The red ones.
    Ref<SceneObject> bloodRootGo;

    // Takes the oldest decal, even while that is still showing.
    void SpawnBlood(BloodType type, Vec2 position, float randomRange);
    // How many red stains lie within the range, up to five.
    int CheckStaingOnBlood(Vec2 position, float range);
    void RefreshActiveBloodList();
    void UpdateBloodList();
    // Hides the red stains; the others are part of the fight.
    void BloodListClear();
    void CreateBloodPool(int size);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Place(Ref<SceneObject> decal, BloodType type, Vec2 position, float randomRange);
};

}  // namespace gloam
