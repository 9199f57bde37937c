// What a cell of a tile layer shows: one sprite, one of several, or a sprite chosen by the cell's neighbours.
#pragma once

#include <string>
#include <vector>

#include "platform/common/color.h"
#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

struct TileRule {
    // The cell's 3x3 block as three rows, top first, such as "?.? ?#? ???":
    // '#' holds this same tile, '.' does not, '?' is either.
    std::string when;
    std::vector<Shared<Sprite>> sprites;  // one is picked by the cell's position
    bool turns = true;                    // also matches, and is drawn, in the three other quarter turns

    bool Matches(uint8_t neighbours, int quarterTurns) const;
};

class Tile : public Asset {
public:
    std::vector<Shared<Sprite>> sprites;  // one is picked by the cell's position; repeat a name to weight it
    bool randomTurn = false;              // those are drawn in any of the four quarter turns
    std::vector<TileRule> rules;          // the first that matches replaces `sprites`
    std::vector<TileRule> trims;          // every match is drawn on top: edges and corners
    Color color{1, 1, 1, 1};
    bool solid = true;  // counts for the layer's TileCollider

    // The sprite that stands for the tile in a palette; may be empty.
    Shared<Sprite> Icon() const;

    // A sprite, turned left about the centre of its cell.
    struct Piece {
        const Sprite* sprite = nullptr;
        int quarterTurns = 0;
    };
    // The ring of eight cells round a cell, one bit each where this same tile lies: east first, then to the left.
    using Neighbours = uint8_t;
    static constexpr Vec2i kRing[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

    Piece Face(Vec2i cell, Neighbours neighbours) const;
    void AddTrims(Vec2i cell, Neighbours neighbours, std::vector<Piece>& pieces) const;

    void Validate() const override;
};

}  // namespace gloam
