/*
 * Paints the packaged drawing into a temporary theme folder and decodes the PNG files it left
 * there, then checks that bad sizes and a missing drawing are refused with different errors.
 */
#include "bake/render/icon.h"

#include <gtest/gtest.h>

#include "platform/common/files.h"
#include "platform/render/bitmap.h"

namespace gloam {
namespace {

constexpr char kIcon[] = "packaging/gloamdelvers.svg";

TEST(IconTest, EachSizeIsPaintedWhereTheThemeLooksForIt) {
    const files::TemporaryFolder theme;
    PaintIcons(kIcon, theme.Path(), {16, 48});
    for (const int size : {16, 48}) {
        const std::string file = Format("{0}/{1}x{1}/apps/gloamdelvers.png", theme.Path(), size);
        const std::optional<Bitmap> picture = Bitmap::FromPng(files::Read(file));
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->Size(), (Vec2i{size, size}));
        EXPECT_EQ(picture->At(0, 0).a, 0) << "the rounded corner shows the desktop through it";
        EXPECT_EQ(picture->At(size / 2, size / 2).a, 255);
    }
}

TEST(IconTest, ASizeThatNoThemeHasIsRefusedBeforeAnythingIsWritten) {
    const files::TemporaryFolder theme;
    // The good 48 stands before the bad size, so a painter that wrote each icon before checking
    // the next size would leave a file in 48x48/apps and fail the check below.
    for (const int size : {0, -48, 4096}) {
        EXPECT_THROW(PaintIcons(kIcon, theme.Path(), {48, size}), DataError) << size;
    }
    EXPECT_TRUE(files::List(theme.Path() + "/48x48/apps").empty());
    EXPECT_THROW(PaintIcons("packaging/missing.svg", theme.Path(), {48}), FileError);
}

}  // namespace
}  // namespace gloam
