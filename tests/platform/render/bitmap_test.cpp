/*
 * Checks that a compressed picture unpacks to the same size and pixels, and that a body cut short
 * or given another size is refused.
 */
#include "platform/render/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gloam {
namespace {

Bitmap Gradient(Vec2i size) {
    Bitmap picture(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // At 19x11 the products reach 126 and 130, so nothing wraps and no two pixels are
            // alike.
            picture.At(x, y) = {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), 40, 255};
        }
    }
    return picture;
}

// Unpacking fills pixels that were never written, so only a body that writes each of them may make a picture.
TEST(BitmapTest, OnlyABodyThatFillsEveryPixelUnpacks) {
    const Bitmap picture = Gradient({19, 11});
    const Bytes packed = picture.Compress();
    const std::optional<Bitmap> unpacked = Bitmap::Decompress(packed);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->Size(), picture.Size());
    EXPECT_TRUE(std::ranges::equal(unpacked->Pixels(), picture.Pixels()));

    for (std::size_t size = 0; size < packed.size(); ++size) {
        EXPECT_FALSE(Bitmap::Decompress(ByteSpan(packed).first(size))) << size;
    }
    // The packed bytes begin with the size, so this changes the claim and leaves the body alone.
    const auto claiming = [&](Vec2i size) {
        Bytes relabelled = packed;
        std::memcpy(relabelled.data(), &size, sizeof size);
        return relabelled;
    };
    // Two negative sides still multiply to the true 209, and 2^30 squared overflows 32 bits.
    for (const Vec2i size :
         {Vec2i{19, 12}, Vec2i{20, 11}, Vec2i{19, 10}, Vec2i{0, 11}, Vec2i{-19, -11}, Vec2i{1 << 30, 1 << 30}}) {
        EXPECT_FALSE(Bitmap::Decompress(claiming(size))) << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace gloam
