// What the bosses that end a location share. Their level is the count of their own defeats rather than the depth,
// their health grows with the hero's weapon, and their death opens further locations.
#pragma once

#include "game/actors/hit.h"
#include "game/ai/bosses/boss_ai.h"

namespace gloam {

class StoryBoss : public BossAI {
protected:
    // Where a boss's defeats are remembered.
    struct Record {
        std::string_view counter;  // the stored level of the next fight
        std::string_view firstKillAchievement;
        std::string_view location;  // marked as reached, unless it is already further than that
        std::string_view nextLocation{};
    };

    explicit StoryBoss(Record record) : record_(record) {}

    // Takes the tower's level or else `storedLevel`, which also enriches the arena's containers.
    void TakeLevel(int storedLevel);
    void GrowHealth();
    // Ends the set-up: health for the hero's weapon, and damage for the level.
    void MatchHero(float healthPerDamage);

    // The hero faces the boss and cannot move.
    void HoldHero();
    void ReleaseHero();
    void AnnounceName() const;
    // The camera dwells on the boss while his name is shown, and then the fight starts.
    Routine Introduce();

    void FaceTarget() { Rotate(_target->Position2D() - Position2D()); }
    void EndIfSpent();
    // Strikes and pushes the enemies around the boss, and cracks the containers.
    void Blast(float radius, LayerMask layers, const Hit& hit, float push);

    void OnDefeated() override;

private:
    Record record_;
};

}  // namespace gloam
