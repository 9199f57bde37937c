// The stairs: they close the floor and lead to whatever follows it in the story, the endless mode or the tower.
#pragma once

#include "game/core/locations.h"
#include "game/world_objects/iuo.h"

namespace gloam {

class Creature;
class Mob;
class TempSavingManager;

class UO_Stairs : public IUO {
public:
    Ref<TempSavingManager> TSM;
    Ref<Mob> mustBeKilled;  // the floor's captain; the stairs refuse while he lives

    // Loads the scene that follows the location and records what that unlocks. Does nothing for a location that
    // leads nowhere. `clearTempSavedList` tells whether the used-up objects may be forgotten.
    static void LoadLocation(Locations location, bool enableRandomEvents, bool& clearTempSavedList);
    static bool LeadsOn(Locations location);
    // Draws the tower's next location and loads it.
    static void LoadNextTowerLocation(bool& clearTempSavedList);

    static void StairsUseFinish(bool clearTempSavedList);
    static void IncrementLocation();
    // A camp, an ambush or a treasury.
    static bool CheckSpecialFloor();
    Routine LoadAfterPause(std::string location);

    void Initialize() override;
    bool Condition(Ref<Creature> t) override;
    void OnUse() override;
    void OnFirstFrame() override;

private:
    // Empty when the way is open.
    std::string RefusalTerm() const;
    void CloseFloor();
    void FinishTutorial();
};

}  // namespace gloam
