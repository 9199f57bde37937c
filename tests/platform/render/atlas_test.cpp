#include "platform/render/atlas.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(ShelfPackerTest, FillsMostOfThePageWithoutOverlap) {
    constexpr int kSide = 1024;
    ShelfPacker packer(kSide);
    RandomSource dice(1);
    std::vector<Rect> placed;
    float area = 0;
    for (int i = 0; i < 600; ++i) {
        const Vec2i size{dice.Range(16, 128), dice.Range(16, 128)};
        const std::optional<Vec2i> corner = packer.Place(size);
        if (!corner) continue;
        const Rect cell = Rect::FromCorners(corner->ToVec2(), (*corner + size).ToVec2());
        ASSERT_LE(std::max(cell.Max().x, cell.Max().y), kSide);
        ASSERT_TRUE(std::ranges::none_of(placed, [&](const Rect& other) { return other.Overlaps(cell); }));
        placed.push_back(cell);
        area += cell.width * cell.height;
    }
    EXPECT_GT(area, 0.7f * kSide * kSide);
}

}  // namespace
}  // namespace gloam
