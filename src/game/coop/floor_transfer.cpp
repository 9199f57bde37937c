/*
 * Packs a generated floor into a small value and carries it between peers by one of two routes. Of
 * cuts the box around the walkable cells out of a Floor, and Cells turns that box back into
 * positions. FitsState says whether the floor can go through the replicated state with WriteTo and
 * ReadFrom; Encode and Decode carry it as bytes instead. Each writer and its reader must agree on
 * order, limits and the marks for empty slots, so they have to be changed in pairs.
 */
#include "game/coop/floor_transfer.h"

#include "game/net_schema/net_states.h"
#include "platform/common/lists.h"
#include "platform/common/text.h"
#include "platform/replication/net_packet.h"

namespace gloam {

namespace {

constexpr int kFarthestOrigin = 100;
// Taken from the replicated fields themselves, so the limits in FitsState and the loops in WriteTo
// follow the schema.
constexpr int kStateColumns = decltype(DungeMapStringArray::Map)::size();
constexpr int kStateSurfaces = decltype(DungeonSurfaces::SurfacesList)::size();
constexpr int kStateSide = 255;
constexpr int kLargestSide = 512;
// A serialised grid begins with 0.
constexpr uint8_t kBlockMark = 'F';

void WritePoint(NetWriter& out, Vec2i point) {
    out.WriteCount(point.x);
    out.WriteCount(point.y);
}

int ReadAtMost(NetReader& in, int most) {
    const uint32_t value = in.ReadCount();
    // Compared as unsigned, so a huge count cannot turn negative and slip under the limit. After a
    // failure the result is 0, which keeps the loops that depend on it short.
    if (value > static_cast<uint32_t>(most)) in.Fail();
    return in.Failed() ? 0 : static_cast<int>(value);
}

Vec2i ReadPoint(NetReader& in) {
    const int x = ReadAtMost(in, kLargestSide);
    return {x, ReadAtMost(in, kLargestSide)};
}

}  // namespace

FloorTransfer FloorTransfer::Of(const Floor& floor, Vec2 spawn) {
    const BoolGrid walkable = floor.GetBoolMap();
    // Start values for the search: with no walkable cell they stay at 100 and 0, the loop over x
    // never runs and columns stays empty. With walkable cells (3,5) and (4,7) the origin becomes
    // (3,5) and the columns "100" and "001".
    Vec2i least{kFarthestOrigin, kFarthestOrigin}, most{0, 0};
    floor.Cells().ForEach([&](Vec2i cell) {
        if (!walkable.At(cell.x, cell.y)) return;
        least = {std::min(least.x, cell.x), std::min(least.y, cell.y)};
        most = {std::max(most.x, cell.x), std::max(most.y, cell.y)};
    });

    FloorTransfer transfer{floor.Cells().end, least, {}, floor.customTilesList, spawn};
    std::erase_if(transfer.surfaces, [&](CustomTile tile) { return !walkable.Contains(tile.x, tile.y); });
    for (int x = least.x; x <= most.x; ++x) {
        std::string& column = transfer.columns.emplace_back();
        for (int y = least.y; y <= most.y; ++y) column += walkable.At(x, y) ? '1' : '0';
    }
    return transfer;
}

std::vector<Vec2> FloorTransfer::Cells() const {
    std::vector<Vec2> cells;
    // With a size of 10 and an origin of 8 at most two columns count, however many were received.
    // An origin beyond the size gives a negative bound and no cells.
    for (int i = 0; i < std::min(Count(columns), size.x - origin.x); ++i) {
        for (int j = 0; j < std::min(Count(columns[i]), size.y - origin.y); ++j) {
            if (columns[i][j] == '1') cells.push_back((origin + Vec2i{i, j}).ToVec2());
        }
    }
    return cells;
}

// The origin must be above 0 on both axes because ReadFrom takes a 0 there as the sign that no
// floor is present.
bool FloorTransfer::FitsState() const {
    return Count(columns) <= kStateColumns && Count(surfaces) <= kStateSurfaces &&
           std::max(size.x, size.y) <= kStateSide && std::min(origin.x, origin.y) > 0;
}

void FloorTransfer::Reset(IDungeonState& state) {
    DungeMapStringArray& map = state.DungeonMap;
    map.Map[0] = "";
    for (NetField<int>* number : {&map.SizeX, &map.SizeY, &map.MinX, &map.MinY}) *number = 0;
}

void FloorTransfer::WriteTo(IDungeonState& state) const {
    DungeMapStringArray& map = state.DungeonMap;
    // Every slot is written, also the unused ones, so no column or surface of an earlier floor
    // remains behind the new one. Reset relies on this, as it clears only the first column.
    for (int i = 0; i < kStateColumns; ++i) map.Map[i] = HasIndex(columns, i) ? columns[i] : "";
    map.SizeX = size.x;
    map.SizeY = size.y;
    map.MinX = origin.x;
    map.MinY = origin.y;
    map.SpawnPosition = spawn;
    for (int i = 0; i < kStateSurfaces; ++i) {
        const CustomTile tile = HasIndex(surfaces, i) ? surfaces[i] : CustomTile();
        state.Surfaces.SurfacesList[i] = Vec3(Vec2i{tile.x, tile.y}.ToVec2(), static_cast<float>(tile.z));
    }
}

std::optional<FloorTransfer> FloorTransfer::ReadFrom(const IDungeonState& state) {
    const DungeMapStringArray& map = state.DungeonMap;
    // A first column that is not blank is also what ends the pop_back loop below before the list
    // runs empty.
    if (text::Trim(map.Map[0]()).empty() || std::min({map.MinX(), map.MinY(), map.SizeX(), map.SizeY()}) == 0)
        return {};

    FloorTransfer transfer{{map.SizeX(), map.SizeY()}, {map.MinX(), map.MinY()}, {}, {}, map.SpawnPosition().XY()};
    for (const auto& column : map.Map) transfer.columns.push_back(column());
    while (transfer.columns.back().empty()) transfer.columns.pop_back();
    for (const auto& slot : state.Surfaces.SurfacesList) {
        const CustomTile tile{RoundToInt(slot().x), RoundToInt(slot().y), RoundToInt(slot().z)};
        // A default CustomTile marks an unused slot.
        if (tile != CustomTile()) transfer.surfaces.push_back(tile);
    }
    return transfer;
}

Bytes FloorTransfer::Encode() const {
    NetWriter out;
    out.WriteByte(kBlockMark);
    WritePoint(out, size);
    WritePoint(out, origin);
    out.WriteFloat(spawn.x);
    out.WriteFloat(spawn.y);
    // Only the first column's length is sent, so all columns must be equally long, as Of makes
    // them. For "100" and "001" the box is 2 by 3 and six flags follow, column by column.
    WritePoint(out, {Count(columns), columns.empty() ? 0 : Count(columns.front())});
    for (const std::string& column : columns) {
        for (const char cell : column) out.WriteBool(cell == '1');
    }
    out.WriteCount(Count(surfaces));
    for (const CustomTile& tile : surfaces) {
        WritePoint(out, {tile.x, tile.y});
        out.WriteByte(static_cast<uint8_t>(tile.z));
    }
    return out.Data();
}

std::optional<FloorTransfer> FloorTransfer::Decode(ByteSpan bytes) {
    NetReader in(bytes);
    // Bytes without the mark are no error here: the listener then tries them as a serialised grid.
    if (in.ReadByte() != kBlockMark) return {};
    FloorTransfer transfer;
    transfer.size = ReadPoint(in);
    transfer.origin = ReadPoint(in);
    transfer.spawn.x = Clamp(in.ReadFloat(), 0, kLargestSide);
    transfer.spawn.y = Clamp(in.ReadFloat(), 0, kLargestSide);
    const Vec2i box = ReadPoint(in);
    transfer.columns.assign(box.x, std::string(box.y, '0'));
    for (std::string& column : transfer.columns) {
        for (char& cell : column) cell = in.ReadBool() ? '1' : '0';
    }
    for (int left = ReadAtMost(in, kLargestSide * kLargestSide); left > 0 && !in.Failed(); --left) {
        const Vec2i cell = ReadPoint(in);
        transfer.surfaces.push_back({cell.x, cell.y, in.ReadByte()});
    }
    return in.Failed() || transfer.Cells().empty() ? std::nullopt : std::optional(transfer);
}

}  // namespace gloam
