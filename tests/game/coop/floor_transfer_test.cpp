/*
 * Checks that a floor survives both ways of being sent, as fields of a networked state and as a
 * block of bytes, and how cut or damaged blocks are read. Hall builds the sample floors, and its
 * length decides whether one fits the state. The round trips compare what is read back with what
 * Of made.
 */
#include "game/coop/floor_transfer.h"

#include <gtest/gtest.h>

#include "game/net_schema/net_states.h"
#include "platform/common/lists.h"
#include "platform/replication/net_type.h"

namespace gloam {

namespace {

constexpr Vec2 kSpawn{5, 6};

// An L-shaped hall with one surface.
Floor Hall(int length) {
    Floor floor(length + 8, 20);
    for (int x = 3; x < 3 + length; ++x) {
        // Columns 3 to 6 are 11 cells deep, the rest 4. At length 30 that is 44 + 104 = 148 cells.
        for (int y = 4; y < (x < 7 ? 15 : 8); ++y) floor.SetTile(x, y, CellType::floor);
    }
    floor.customTilesList = {{4, 5, 2}};
    return floor;
}

TEST(FloorTransfer, AFloorComesOutOfTheStateAsItWentIn) {
    const Floor floor = Hall(30);
    const FloorTransfer sent = FloorTransfer::Of(floor, kSpawn);
    ASSERT_TRUE(sent.FitsState());
    const auto state = NetType::Of<IDungeonState>().Create<IDungeonState>();
    EXPECT_FALSE(FloorTransfer::ReadFrom(*state));

    sent.WriteTo(*state);
    EXPECT_EQ(FloorTransfer::ReadFrom(*state), sent);
    EXPECT_EQ(Count(sent.Cells()), 4 * 11 + 26 * 4);
    for (const Vec2 cell : sent.Cells()) EXPECT_EQ(floor.GetTile(cell), CellType::floor);

    FloorTransfer::Reset(*state);
    EXPECT_FALSE(FloorTransfer::ReadFrom(*state));
}

TEST(FloorTransfer, AFloorTooWideForTheStateGoesWholeAsBytes) {
    const FloorTransfer sent = FloorTransfer::Of(Hall(90), kSpawn);
    EXPECT_FALSE(sent.FitsState());
    EXPECT_EQ(FloorTransfer::Decode(sent.Encode()), sent);
}

TEST(FloorTransfer, ABlockThatIsCutShortIsRefused) {
    const Bytes whole = FloorTransfer::Of(Hall(30), kSpawn).Encode();
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(FloorTransfer::Decode(ByteSpan(whole).first(length))) << length;
}

TEST(FloorTransfer, ADamagedBlockNeverNamesACellOutsideItsGrid) {
    const Bytes whole = FloorTransfer::Of(Hall(30), kSpawn).Encode();
    for (size_t bit = 0; bit < whole.size() * 8; ++bit) {
        Bytes damaged = whole;
        damaged[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
        const std::optional<FloorTransfer> read = FloorTransfer::Decode(damaged);
        // Refusing the block is a good answer too; only what is accepted has to hold together.
        if (!read) continue;
        // The grid comes from the size just read, since the flipped bit may have changed that
        // size.
        const CellRange grid{{0, 0}, read->size};
        for (const Vec2 cell : read->Cells())
            ASSERT_TRUE(grid.Contains({RoundToInt(cell.x), RoundToInt(cell.y)})) << bit;
    }
}

}  // namespace

}  // namespace gloam
