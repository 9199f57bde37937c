// The generator of natural places: an open cave, or rooms and corridors whose walls have crumbled.
#pragma once

#include "game/generation/generation.h"

namespace gloam {

class GenerateCave : public Generation {
public:
    float randomFillPercent = 45;  // The share of a cave that starts as rock.
    int wallNoiseSteps = 1;
    int wallNoiseChance = 30;  // Percent.

    void Generate();
    void GenerateCats();

    void WallNoiseProcess();
    // Whether the cell lies on a straight face of wall.
    bool IsFlatWall(int x, int y, int minWalls) const;

private:
    Vec2i GrowWithDepthAndTower();
    void RebuildCaves();
    Routine BuildRoughRooms();

    RoutineHandle building_;
};

}  // namespace gloam
