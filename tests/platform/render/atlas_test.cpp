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

// A first page that is full grows to a full-sized one, on which its sprites keep their very pixels, and what comes
// next goes beside them.
TEST(AtlasTest, TheFirstPageGrowsAndItsSpritesKeepTheirPixels) {
    Atlas& atlas = Atlas::Instance();
    const auto pixelsOf = [](const Sprite::Placement& place) {
        const float side = static_cast<float>(place.texture->Size().x);
        return Rect::FromCorners(place.uvMin * side, place.uvMax * side);
    };
    std::vector<Shared<Sprite>> sprites;
    std::vector<Rect> before;
    const Texture* first = nullptr;
    int firstSide = 0;
    for (;;) {
        sprites.push_back(Sprite::Create(Bitmap({200, 200}, {1, 1, 1, 1}), {}));
        const Sprite::Placement& place = atlas.Find(*sprites.back(), 1e9f);
        if (!first) first = place.texture, firstSide = first->Size().x;
        if (place.texture != first) break;
        before.push_back(pixelsOf(place));
    }
    EXPECT_EQ(firstSide, 1020);
    ASSERT_GT(before.size(), 1u);
    const Sprite::Placement after = sprites.back()->placements[0];
    EXPECT_EQ(after.texture->Size().x, 4080);
    for (size_t i = 0; i < before.size(); ++i) {
        const Sprite::Placement& again = atlas.Find(*sprites[i], 1e9f);
        EXPECT_EQ(again.texture, after.texture) << i;
        EXPECT_EQ(pixelsOf(again), before[i]) << i;
        EXPECT_FALSE(before[i].Overlaps(pixelsOf(after))) << i;
    }
}

// The share of a picture that the atlas finds inked: the inked pixels' centres, a pixel more all round for the filter,
// within the picture.
TEST(AtlasTest, FindsTheInkedShareOfAPicture) {
    struct Case {
        std::vector<Vec2i> inked;
        Rect expected;  // in pixels of an 8x4 picture
    };
    const std::vector<Case> cases{
        {{{2, 1}, {5, 3}}, Rect::FromCorners({1.5f, 0.5f}, {6.5f, 4})},
        {{{0, 0}}, Rect::FromCorners({0, 0}, {1.5f, 1.5f})},
        {{{7, 3}}, Rect::FromCorners({6.5f, 2.5f}, {8, 4})},
        // Ink beyond the first and last inked rows' columns, in rows between them, widens it.
        {{{4, 0}, {4, 3}, {1, 2}, {6, 1}}, Rect::FromCorners({0.5f, 0}, {7.5f, 4})},
        {{{3, 1}, {4, 1}, {3, 2}, {4, 2}}, Rect::FromCorners({2.5f, 0.5f}, {5.5f, 3.5f})},
    };
    const Vec2 size{8, 4};
    for (const Case& each : cases) {
        Bitmap picture(Vec2i{8, 4});
        for (const Vec2i at : each.inked) picture.At(at.x, at.y) = {10, 0, 0, 10};
        const Shared<Sprite> sprite = Sprite::Create(std::move(picture), {});
        const Rect inked = Atlas::Instance().Find(*sprite, 1e6f).inked;
        EXPECT_EQ(inked.Min() * size, each.expected.Min()) << each.inked.size() << " pixels";
        EXPECT_EQ(inked.Max() * size, each.expected.Max()) << each.inked.size() << " pixels";
    }
    // Nothing inked: the corner pixel.
    const Shared<Sprite> empty = Sprite::Create(Bitmap(Vec2i{8, 4}), {});
    const Rect inked = Atlas::Instance().Find(*empty, 1e6f).inked;
    EXPECT_EQ(inked.Min(), Vec2(0, 0));
    EXPECT_EQ(inked.Max(), Vec2(1.f / 8, 1.f / 4));
}

}  // namespace
}  // namespace gloam
