// A generated floor as it goes from the host to its clients: in the run's state where it fits, else as a block of
// bytes.
#pragma once

#include <optional>

#include "game/generation/floor.h"

namespace gloam {

struct IDungeonState;

struct FloorTransfer {
    Vec2i size;
    Vec2i origin;                      // of the box around the walkable cells
    std::vector<std::string> columns;  // of that box; "1" is a walkable cell
    std::vector<CustomTile> surfaces;
    Vec2 spawn;

    static FloorTransfer Of(const Floor& floor, Vec2 spawn);
    // Only those inside the grid.
    std::vector<Vec2> Cells() const;

    bool FitsState() const;
    // What does not fit is left out.
    void WriteTo(IDungeonState& state) const;
    // Marks the state as holding no floor.
    static void Reset(IDungeonState& state);
    static std::optional<FloorTransfer> ReadFrom(const IDungeonState& state);

    Bytes Encode() const;
    // Empty for anything but one whole floor of a possible size.
    static std::optional<FloorTransfer> Decode(ByteSpan bytes);

    bool operator==(const FloorTransfer&) const = default;
};

}  // namespace gloam
