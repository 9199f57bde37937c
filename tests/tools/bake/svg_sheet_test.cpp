/*
 * Cuts small sheets written in the tests into sprite drawings, with one set of shared definitions
 * at hand, and checks their measures, painted pixels and error messages. A sheet goes through Cut,
 * and a drawing that comes out goes through Painted where its colours matter. The last test paints
 * through a cache folder instead.
 */
#include "bake/render/svg_sheet.h"

#include <gmock/gmock.h>

#include "bake/render/svg_painter.h"
#include "platform/common/files.h"

namespace gloam {
namespace {

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// The gradients have a single stop, so they paint one flat colour that a test can compare exactly.
// The red is written in capitals here and in small letters in the palette, so a swap has to match
// colours whatever their case.
constexpr const char* kShared = R"svg(<svg><style>.leaf { fill: #00ff00 }</style><defs>
<linearGradient id="blood"><stop stop-color="#FF0000"/></linearGradient>
<linearGradient id="sea"><stop stop-color="#0000ff"/></linearGradient>
<rect id="block" width="4" height="4" fill="url(#blood)"/>
<g id="spring" data-swaps="#ff0000:#00ff00"/>
</defs></svg>)svg";

std::vector<SpriteDrawing> Cut(const std::string& body) {
    return CutSheet(SvgFile("sheet.svg", "<svg>\n" + body + "</svg>"), {SvgFile("shared.svg", kShared)});
}

Bitmap Painted(const SpriteDrawing& drawing) {
    return PaintSvg(drawing.svg, drawing.pixels);
}

TEST(SvgSheetTest, VariantsInheritTheFrameAndTheOriginIsThePivot) {
    const auto sprites = Cut(R"(<g id="a" data-box="-2 -6 8 10" data-border="1 2 3 4"><use href="#block"/></g>
                                <use id="b" href="#a" data-scale="2"/>)");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].size, Vec2(8, 10));
    // The box runs from -6 to 4 downwards, so the origin lies 2 from its left edge and 4 above its
    // bottom; the pivot is counted from the bottom left. The scale of 2 doubles only the pixels, 8
    // by 10 becoming 16 by 20. Rows of the bitmap count from the bottom too: the block fills rows
    // 0 to 3, and row 4 is empty.
    EXPECT_EQ(sprites[1].pivot, Vec2(2, 4));
    EXPECT_EQ(sprites[1].border.top, 2);
    EXPECT_EQ(sprites[1].pixels, (Vec2i{16, 20}));
    EXPECT_EQ(Painted(sprites[0]).At(2, 3), kRed) << "the block hangs below and to the right of the pivot";
    EXPECT_EQ(Painted(sprites[0]).At(2, 4), Pixel{});
}

TEST(SvgSheetTest, RecolouringReachesIntoSharedDefinitions) {
    // The third case draws a plain block over a swapped one, so a palette must not leak out of its
    // own use. In the fourth the inner swap turns red to green before the outer turns green to
    // blue. In the fifth the sheet's own "blood" takes the place of the shared one, even within
    // the shared block.
    const std::pair<std::string, Pixel> cases[] = {
        {R"(<use href="#block" data-recolor="blood:sea"/>)", kBlue},
        {R"(<use href="#block" data-palette="spring"/>)", kGreen},
        {R"(<use href="#block" data-palette="spring"/><use href="#block"/>)", kRed},
        {R"(<g data-recolor="#00ff00:#0000ff"><use href="#block" data-palette="spring"/></g>)", kBlue},
        {R"(<defs><linearGradient id="blood" href="#sea"/></defs><use href="#block"/>)", kBlue},
        {R"(<rect class="leaf" width="4" height="4"/>)", kGreen},
    };
    for (const auto& [body, color] : cases) {
        EXPECT_EQ(Painted(Cut(R"(<g id="a" data-box="0 0 4 4">)" + body + "</g>").at(0)).At(1, 1), color) << body;
    }
}

TEST(SvgSheetTest, MistakesNameTheirFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<g id="a" data-box="0 0 4 4"><use href="#nothing"/></g>)", "'nothing'"},
        {R"(<g id="a" data-box="0 0 4 4"><use href="#a"/></g>)", "through itself"},
        {R"(<g id="a" data-box="0 0 4"/>)", "data-box"},
        {R"(<g id="a" data-box="0 0 4 4" data-border="3"/>)", "does not fit"},
        {R"(<g id="a" data-box="0 0 4 4" data-palette="sea"/>)", "not a palette"},
        {R"(<g id="a" data-box="0 0 9999 4"/>)", "larger"},
        {R"(<g id="a"/><g id="a"/>)", "already used"},
        {R"(<g id="a"></rect>)", "mismatch"},
    };
    for (const auto& [body, problem] : cases) {
        using namespace testing;
        const auto cut = [&, sheet = body] { Cut(sheet); };
        EXPECT_THAT(cut, ThrowsMessage<DataError>(AllOf(StartsWith("sheet.svg:2:"), HasSubstr(problem))));
    }
}

TEST(SvgSheetTest, ADamagedCachedPictureIsPaintedAgain) {
    const files::TemporaryFolder cache;
    const auto sprites = Cut(R"(<use id="a" href="#block" data-box="0 0 4 4"/>)");
    const std::vector<Bytes> first = PaintSprites(sprites, "sheet.svg", cache.Path());
    // The cached file is overwritten with the picture short of its last byte, so finding a file
    // there is not enough for the second call: it must notice the damage and give the same bytes
    // as the first.
    files::Write(cache.Path() + "/" + files::List(cache.Path()).at(0), ByteSpan(first[0]).first(first[0].size() - 1));
    EXPECT_EQ(PaintSprites(sprites, "sheet.svg", cache.Path()), first);
}

}  // namespace
}  // namespace gloam
