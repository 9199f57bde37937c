/*
 * Composes the sheet in two passes over one layout. Arrange places the cells in rows, an SVG with
 * the labels, boxes and pivot ticks is painted at the size that results, and the sprites are
 * blended over it as they are. The layout counts y from the top like SVG, while the bitmap counts
 * from the bottom, so the second pass has to flip it.
 */
#include "bake/render/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/render/svg_painter.h"

namespace gloam {
namespace {

constexpr int kSheetWidth = 1500;
constexpr int kGap = 10;
constexpr int kLabelHeight = 16;
constexpr int kLetterWidth = 7;

// Corners are counted from the top, as the sheet is read.
struct Layout {
    std::vector<Vec2i> corners;
    Vec2i size;
};

Layout Arrange(const std::vector<ContactCell>& cells) {
    Layout layout{.corners = {}, .size = {kGap, kGap}};
    Vec2i cursor{kGap, kGap};
    for (const ContactCell& cell : cells) {
        const int width = std::max(cell.picture.Size().x, static_cast<int>(cell.label.size()) * kLetterWidth);
        // The first cell of a row never wraps, so one wider than the sheet still gets a place.
        // With cells 700, 700 and 200 wide the cursor stands at 10, 720 and 1430; 1430 + 200
        // passes 1500, so the third starts a row at the lowest edge so far.
        if (cursor.x > kGap && cursor.x + width > kSheetWidth) cursor = {kGap, layout.size.y};
        layout.corners.push_back(cursor);
        cursor.x += width + kGap;
        layout.size.x = std::max(layout.size.x, cursor.x);
        layout.size.y = std::max(layout.size.y, cursor.y + kLabelHeight + cell.picture.Size().y + kGap);
    }
    return layout;
}

// The label, the box in the colour of a lit floor, and ticks on its edges that point at the pivot.
std::string Backing(const ContactCell& cell, Vec2i corner) {
    const Vec2i size = cell.picture.Size();
    return fmt::format(R"svg(<g transform="translate({} {})"><text y="-5" fill="#e8dfcf">{}</text>)svg"
                       R"(<rect width="{}" height="{}" fill="#5d5560"/>)"
                       R"(<path d="M{} {}v4M0 {}h-4" stroke="#7fe0ff" stroke-width="2"/></g>)",
                       corner.x, corner.y + kLabelHeight, cell.label, size.x, size.y, cell.pivot.x, size.y,
                       static_cast<float>(size.y) - cell.pivot.y);
}

}  // namespace

Bitmap ComposeContactSheet(const std::vector<ContactCell>& cells) {
    const Layout layout = Arrange(cells);
    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" )"
                                  R"(font-family="Vollkorn" font-size="13">)"
                                  R"(<rect width="{0}" height="{1}" fill="#221c2c"/>)",
                                  layout.size.x, layout.size.y);
    for (size_t i = 0; i < cells.size(); ++i) svg += Backing(cells[i], layout.corners[i]);

    Bitmap sheet = PaintSvg(svg + "</svg>", layout.size);
    for (size_t i = 0; i < cells.size(); ++i) {
        // A lone picture 64 high has its bottom at 10 + 16 + 64 = 90 on a sheet 100 high, so it is
        // blended at y = 10.
        const int bottom = layout.corners[i].y + kLabelHeight + cells[i].picture.Size().y;
        sheet.Blend(cells[i].picture, {layout.corners[i].x, layout.size.y - bottom});
    }
    return sheet;
}

}  // namespace gloam
