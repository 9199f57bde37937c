/*
 * Checks the NRBF writer and reader against fixed streams for one text and one grid, then feeds
 * the reader streams that must end in a DataError. Both samples share one header, so a test spells
 * out only the records that follow it.
 */
#include "platform/storage/nrbf.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

Bytes AfterHeader(const Bytes& records) {
    Bytes stream{0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0};
    std::copy(records.begin(), records.end(), std::back_inserter(stream));
    return stream;
}

const Bytes kText = AfterHeader({6, 1, 0, 0, 0, 2, 'h', 'i', 11});
const Bytes kGrid = AfterHeader({7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 11});

TEST(NrbfTest, StreamsHaveThePublishedLayout) {
    BoolGrid grid(2, 3);
    grid.Set(0, 2, true);
    grid.Set(1, 0, true);
    EXPECT_EQ(nrbf::Write(grid), kGrid);
    EXPECT_EQ(nrbf::ReadBoolGrid(kGrid), grid);
    EXPECT_EQ(nrbf::Write("hi"), kText);
    // With seven bits of length to a byte, 127 is the last that fits one byte; 128 takes two,
    // 16384 three and 3000000 four.
    for (const size_t length : {0, 127, 128, 16384, 3000000}) {
        const std::string text(length, 'g');
        EXPECT_TRUE(nrbf::ReadString(nrbf::Write(text)) == text) << length;
    }
}

TEST(NrbfTest, RefusesCutForeignAndLyingStreams) {
    // Tries each proper prefix, from the empty stream to one lacking only its last byte.
    for (size_t length = 0; length < kGrid.size(); ++length) {
        EXPECT_THROW(nrbf::ReadBoolGrid(std::span(kGrid).first(length)), DataError);
    }
    // Both streams are valid, but each holds the other kind of value.
    EXPECT_THROW(nrbf::ReadString(kGrid), DataError);
    EXPECT_THROW(nrbf::ReadBoolGrid(kText), DataError);
    EXPECT_THROW(nrbf::ReadString(AfterHeader({6, 1, 0, 0, 0, 255, 255, 255, 255, 7, 11})), DataError);
    EXPECT_THROW(nrbf::ReadString(AfterHeader({6, 1, 0, 0, 0, 128, 128, 128, 128, 128, 0, 11})), DataError);
    // 65536 x 65536 cells would be none at all in 32 bits.
    EXPECT_THROW(nrbf::ReadBoolGrid(AfterHeader({7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 11})),
                 DataError);
}

}  // namespace
}  // namespace gloam
