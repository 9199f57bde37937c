/*
 * Turns a text grid into painted tiles and placed child objects. OnCreate walks the characters
 * twice: the first pass paints, and the second, run only while placed_ is false, instantiates
 * templates. Painting, placing and validating all look characters up through MarkOf, which throws
 * on one that the legend lacks.
 */
#include "platform/tiles/tile_plan.h"

#include "platform/common/text.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

constexpr int kBeforeTheReadersOfTiles = -100;

Ref<TileLayer> LayerAt(const SceneObject& holder, const std::string& path) {
    const Ref<SceneObject> object = path == "." ? &holder : holder.Find(path);
    const Ref<TileLayer> layer = object ? object->GetComponent<TileLayer>() : nullptr;
    if (!layer) throw DataError(Format("the legend paints into \"{0}\", where there is no TileLayer", path));
    return layer;
}

}  // namespace

REFLECT(PlanMark) {
    FIELDS(like, tiles, object, angle, offset);
}
REFLECT(TilePlan, Component) {
    FIELDS(rows, origin, legend);
    type.AddField("placed", &Self::placed_);
    type.Order(kBeforeTheReadersOfTiles);
}

template <class Visit>
void TilePlan::ForEachCharacter(Visit visit) const {
    // A closing line break leaves an empty last line, which would lift every row by one cell if it
    // stayed.
    std::vector<std::string> lines = text::Split(rows, '\n');
    if (lines.back().empty()) lines.pop_back();
    // The last line lies at origin.y and y counts down to it: of three lines, the first is at
    // origin.y + 2.
    for (int y = static_cast<int>(lines.size()) - 1; const std::string& line : lines) {
        for (int x = 0; x < std::ssize(line); ++x) {
            if (line[x] != ' ') visit(origin + Vec2i{x, y}, std::string(1, line[x]));
        }
        --y;
    }
}

CellRange TilePlan::Cells() const {
    CellRange cells;
    ForEachCharacter([&](Vec2i cell, const std::string&) { cells = cells.Including(cell); });
    return cells;
}

std::vector<Vec2i> TilePlan::CellsMarked(char character) const {
    std::vector<Vec2i> cells;
    ForEachCharacter([&](Vec2i cell, const std::string& found) {
        if (found[0] == character) cells.push_back(cell);
    });
    return cells;
}

void TilePlan::OnCreate() {
    ForEachCharacter([&](Vec2i cell, const std::string& character) { Paint(cell, MarkOf(character)); });
    // Tiles are painted on every creation, but a copy that arrives with the flag set places
    // nothing, or its children would be doubled.
    if (std::exchange(placed_, true)) return;
    ForEachCharacter([&](Vec2i cell, const std::string& character) { Place(cell, MarkOf(character)); });
}

void TilePlan::Validate() const {
    ForEachCharacter([&](Vec2i, const std::string& character) {
        size_t depth = 0;
        for (const std::string* next = &character; !next->empty(); next = &MarkOf(*next).like) {
            // A chain without a loop visits a mark at most once, so it can't outrun the legend.
            // With two marks that are like each other, depths 0 to 2 pass and 3 throws.
            if (depth++ > legend.size()) throw DataError(Format("the mark '{0}' is like itself", character));
            // Called only for its exception when the path leads to no TileLayer.
            for (const auto& [path, tile] : MarkOf(*next).tiles) LayerAt(*Owner(), path);
        }
    });
}

const PlanMark& TilePlan::MarkOf(const std::string& character) const {
    const auto found = legend.find(character);
    if (found == legend.end()) throw DataError(Format("the legend has no '{0}'", character));
    return found->second;
}

void TilePlan::Paint(Vec2i cell, const PlanMark& mark) const {
    // The borrowed tiles go first so that the mark's own replace them where both name a layer. The
    // recursion needs a chain without loops, which Validate checks.
    if (!mark.like.empty()) Paint(cell, MarkOf(mark.like));
    for (const auto& [path, tile] : mark.tiles) LayerAt(*Owner(), path)->SetTile(cell, tile);
}

void TilePlan::Place(Vec2i cell, const PlanMark& mark) const {
    // Only the mark's own object counts; `like` lends tiles, not templates.
    if (!mark.object) return;
    InstantiateWith(mark.object, Owner(), [&](SceneObject& copy) {
        copy.SetName(mark.object->Name());
        copy.SetLocalPosition(cell.ToVec2() + mark.offset);
        copy.SetLocalAngle(copy.LocalAngle() + mark.angle);
    });
}

}  // namespace gloam
