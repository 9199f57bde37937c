// A hand-built place, drawn in characters. When its object is created it paints the tile layers and places the
// templates that the legend names for each character.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/physics/cell_range.h"
#include "platform/tiles/tile.h"

namespace gloam {

// What one character stands for.
struct PlanMark {
    std::string like;                           // another character, whose tiles are painted first
    std::map<std::string, Shared<Tile>> tiles;  // by the path from the plan's object to a TileLayer's
    Ref<SceneObject> object;                    // a template; the copy keeps the template's name
    float angle = 0;
    Vec2 offset;
};

class TilePlan : public Component {
public:
    std::string rows;  // one line to a row, top first; a space is nothing
    Vec2i origin;      // the cell of the lower left character
    std::map<std::string, PlanMark> legend;

    // These answer on a template too.
    CellRange Cells() const;
    std::vector<Vec2i> CellsMarked(char character) const;

    void OnCreate() override;
    void Validate() const override;

private:
    REFLECTED;

    template <class Visit>
    void ForEachCharacter(Visit visit) const;
    const PlanMark& MarkOf(const std::string& character) const;
    void Paint(Vec2i cell, const PlanMark& mark) const;
    void Place(Vec2i cell, const PlanMark& mark) const;

    bool placed_ = false;  // copied along with a live object, whose copy has the placed children already
};

}  // namespace gloam
