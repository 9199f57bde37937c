// Digs a floor with wandering miners, a step to a frame, and then digs it anew for as long as its scene lasts.
// It makes only the cells: nothing is painted or placed.
#pragma once

#include "game/generation/generation.h"

namespace gloam {

class GenerateLair : public Generation {
public:
    int countOfMiners = 3;
    int defaultMineLength = 10;
    int defaultMineSize = 2;
    std::vector<std::vector<Vec2>> redPos;  // The path of each miner, and then of each tunnel.

    void Generate();
    void MineBetweenPoints(Vec2i pointA, Vec2i pointB, int size);
    // -1 when the rectangle comes too near the edge, unless such cells are ignored.
    int GetTypesCount(Vec2i position, int width, int height, c::TileTypes type, bool ignoreNull) const;

private:
    void GenerateMap();
    Vec2i DrawStartCell() const;
    Routine InitializeMiner(int size, int length);
    Routine Mine(Vec2i position, int size, int length);
    std::optional<Vec2i> NextStep(Vec2i from, Vec2i heading, int size, int stepsTaken) const;
    Vec2i LeastDugDirection(Vec2i from) const;
    Routine JoinEnds();
};

}  // namespace gloam
