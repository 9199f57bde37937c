/*
 * Works out how large rows, columns and grids want to be and where their children go. Rows and
 * columns turn each child into a Span along their line, let Fitted() settle lengths and starts,
 * and turn the spans back into rectangles. Widths are settled before heights, because a child's
 * height may depend on the width it gets. Nothing is kept between calls: wanted sizes and places
 * are computed from the same helpers, which keeps them in agreement.
 */
#include "platform/widgets/layout.h"

#include "platform/widgets/fingerprint.h"
#include "platform/widgets/widget_tree.h"

namespace gloam {
namespace {

// One child along the line of a row or a column, margins included.
struct Span {
    float length = 0, least = 0, most = 0, grow = 0;
    // Gives way to a shortage after the growing children and before `shrink` counts.
    bool yields = false;
    float shrink = 0;
    float start = 0;
};

// The test for zero matters because `count` is unsigned and would wrap around. Four children at a
// spacing of 12 have gaps of 36.
float Gaps(std::size_t count, float spacing) {
    return count > 0 ? static_cast<float>(count - 1) * spacing : 0;
}

// The part of the spare room that goes in front of the content. `stretch` gives a half like
// `center`, for whatever could not be stretched.
float Share(Align align) {
    return align == Align::start ? 0 : align == Align::end ? 1 : 0.5f;
}

float OuterWidth(Widget& item) {
    return WidgetTree::WantedWidth(item) + item.margin.Total().x;
}

// The child is asked about its width without margins: an outer width of 200 with margins of 10 on
// both sides asks for the height at 180.
float OuterHeight(Widget& item, float outerWidth) {
    return WidgetTree::WantedHeight(item, outerWidth - item.margin.Total().x) + item.margin.Total().y;
}

// Equal children all need the length of the longest: 50, 80 and 60 at a spacing of 12 want 240 +
// 24 = 264.
float LineLength(const Stack& stack, const std::vector<Span>& spans) {
    float total = 0, longest = 0;
    for (const Span& span : spans) {
        total += span.length;
        longest = std::max(longest, span.length);
    }
    return (stack.equal ? longest * static_cast<float>(spans.size()) : total) + Gaps(spans.size(), stack.spacing);
}

// Hands out spare room, or a shortage, by weight; returns what the limits of the spans left over.
float Spread(std::vector<Span>& spans, float spare, auto weightOf) {
    // The sum is taken before any length changes, as weights may depend on the lengths.
    float weights = 0;
    for (const Span& span : spans) weights += weightOf(span);
    float left = spare;
    for (Span& span : spans) {
        // Skipping these also avoids a division by zero when no span has a weight.
        if (weightOf(span) <= 0) continue;
        // A single pass: what a span cannot take is not offered to the others. With 100 to spare
        // and weights of 1 and 3 the shares are 25 and 75; if the second can take only 50, then 25
        // is returned.
        const float length = Clamp(span.length + spare * weightOf(span) / weights, span.least, span.most);
        left -= length - std::exchange(span.length, length);
    }
    return left;
}

// Settles lengths first, then starts. Spare room goes to growing spans; a shortage is taken from
// growing spans, then yielding ones, then by `shrink`, each pass getting what the last one left. A
// shortage that remains makes the spans run past the line.
std::vector<Span> Fitted(const Stack& stack, std::vector<Span> spans, float line) {
    float spare = line - Gaps(spans.size(), stack.spacing);
    if (stack.equal) {
        // Wanted lengths and minimums are dropped so that everyone starts from nothing with the
        // same weight; only the maximum still holds.
        for (Span& span : spans) span = {0, 0, span.most, 1, false};
    }
    for (const Span& span : spans) spare -= span.length;
    if (spare > 0) {
        spare = Spread(spans, spare, [](const Span& span) { return span.grow; });
    } else {
        // Weighing by the distance to the minimum makes all of them reach it together: 30 too
        // little, with 40 and 20 to give, takes 20 and 10.
        spare = Spread(spans, spare, [](const Span& span) { return span.grow > 0 ? span.length - span.least : 0; });
        spare = Spread(spans, spare, [](const Span& span) { return span.yields ? span.length - span.least : 0; });
        spare = Spread(spans, spare, [](const Span& span) { return span.shrink * (span.length - span.least); });
    }
    // Needs two spans, since the room is divided among the gaps: 60 to spare with four children
    // widens each of the three gaps by 20. A single child is centred instead.
    const bool widens = stack.justify == Align::stretch && spans.size() > 1 && spare > 0;
    float at = widens ? 0 : spare * Share(stack.justify);
    for (Span& span : spans) {
        span.start = at;
        at += span.length + stack.spacing + (widens ? spare / static_cast<float>(spans.size() - 1) : 0);
    }
    return spans;
}

std::vector<Span> Widths(Layout::Items items) {
    std::vector<Span> spans;
    for (Widget* item : items) {
        const float margins = item->margin.Total().x;
        spans.push_back({OuterWidth(*item), item->minWidth + margins, item->maxWidth + margins, item->grow,
                         item->width == Widget::kFit, item->shrink});
    }
    return spans;
}

// A child that fits its content never gets wider than the column; one with a width of its own
// keeps it even if it sticks out.
float WidthInColumn(const Stack& column, Widget& item, float width) {
    if (item.width != Widget::kFit) return OuterWidth(item);
    return std::min(width, column.align == Align::stretch ? item.maxWidth + item.margin.Total().x : OuterWidth(item));
}

// Unlike in a row, a child that fits its content yields here only if it also clips.
std::vector<Span> Heights(const Stack& column, Layout::Items items, float width) {
    std::vector<Span> spans;
    for (Widget* item : items) {
        const float margins = item->margin.Total().y;
        spans.push_back({OuterHeight(*item, WidthInColumn(column, *item, width)), item->minHeight + margins,
                         item->maxHeight + margins, item->grow, item->height == Widget::kFit && item->clip,
                         item->shrink});
    }
    return spans;
}

}  // namespace

REFLECT_ENUM(Align, start, center, end, stretch);

REFLECT(Layout, Component) {
    FIELDS(padding);
}

REFLECT(Stack, Layout) {
    FIELDS(spacing, justify, align, equal);
}

REFLECT(Row, Stack) {}
REFLECT(Column, Stack) {}

REFLECT(GridLayout, Layout) {
    FIELDS(cell, spacing, columns, justify);
}

// Every field that affects sizes or places belongs in here; a change to one left out would not
// alter the fingerprint.
uint64_t Stack::Fingerprint() const {
    return FingerprintOf(padding, spacing, justify, align, equal);
}

float Row::WantedWidth(Items items) const {
    return LineLength(*this, Widths(items));
}

// Uses the fitted widths, not the wanted ones: a child squeezed narrower may need more height.
float Row::WantedHeight(Items items, float width) const {
    const std::vector<Span> spans = Fitted(*this, Widths(items), width);
    float height = 0;
    for (std::size_t i = 0; i < items.size(); ++i) height = std::max(height, OuterHeight(*items[i], spans[i].length));
    return height;
}

std::vector<Rect> Row::Places(Items items, Vec2 size) const {
    std::vector<Rect> places;
    for (const Span& span : Fitted(*this, Widths(items), size.x)) {
        // One place is added per span, so the number of places so far is the index of the current
        // child.
        Widget& item = *items[places.size()];
        float height = OuterHeight(item, span.length);
        if (item.height == Widget::kFit) {
            height = std::min(size.y, align == Align::stretch ? item.maxHeight + item.margin.Total().y : height);
        }
        places.push_back({span.start, (size.y - height) * Share(align), span.length, height});
    }
    return places;
}

float Column::WantedWidth(Items items) const {
    float width = 0;
    for (Widget* item : items) width = std::max(width, OuterWidth(*item));
    return width;
}

float Column::WantedHeight(Items items, float width) const {
    return LineLength(*this, Heights(*this, items, width));
}

std::vector<Rect> Column::Places(Items items, Vec2 size) const {
    std::vector<Rect> places;
    for (const Span& span : Fitted(*this, Heights(*this, items, size.x), size.y)) {
        // The same width that Heights() measured with, so the height still matches it.
        const float width = WidthInColumn(*this, *items[places.size()], size.x);
        places.push_back({(size.x - width) * Share(align), span.start, width, span.length});
    }
    return places;
}

uint64_t GridLayout::Fingerprint() const {
    return FingerprintOf(padding, cell, spacing, columns, justify);
}

int GridLayout::ColumnsIn(float width) const {
    constexpr float kRoundingSlack = 0.5f;
    // n columns need n cells and n - 1 gaps, so one gap is added to the width before dividing: 332
    // holds (332 + 10 + 0.5) / 114, rounded down to 3, cells of 104. The result is at least 1, as
    // callers divide by it.
    if (columns > 0) return columns;
    return cell.x > 0 ? std::max(1, FloorToInt((width + spacing.x + kRoundingSlack) / (cell.x + spacing.x))) : 1;
}

// With no cell width, 320 across 3 columns at a spacing of 10 gives (320 - 20) / 3 = 100 for each.
Vec2 GridLayout::CellIn(float width, int across) const {
    const float wide = cell.x > 0 ? cell.x : (width - Gaps(across, spacing.x)) / static_cast<float>(across);
    return {wide, cell.y > 0 ? cell.y : wide};
}

float GridLayout::WantedWidth(Items items) const {
    // A grid that takes as many columns as fit asks only for the width of one.
    const std::size_t count = columns > 0 ? columns : 1;
    float cellWidth = cell.x;
    for (Widget* item : cell.x > 0 ? Items{} : items) cellWidth = std::max(cellWidth, OuterWidth(*item));
    return cellWidth * static_cast<float>(count) + Gaps(count, spacing.x);
}

float GridLayout::WantedHeight(Items items, float width) const {
    const int across = ColumnsIn(width);
    // Rounds up: 7 items across 3 columns make (7 + 2) / 3 = 3 rows.
    const std::size_t rows = (items.size() + across - 1) / across;
    return CellIn(width, across).y * static_cast<float>(rows) + Gaps(rows, spacing.y);
}

std::vector<Rect> GridLayout::Places(Items items, Vec2 size) const {
    const int across = ColumnsIn(size.x);
    const float room = size.x - Gaps(across, spacing.x);
    const Vec2 cellSize = CellIn(size.x, across);
    // Cells that share the width count only as far as there are items, so that a short single row
    // is aligned as a whole; cells with their own width are aligned as a full row.
    const int shown = cell.x > 0 ? across : std::min(across, Count(items));
    // Comes down to the width minus the shown cells and their gaps. Two shared cells of 100 in a
    // 320 wide grid of 3 columns leave 320 - 200 - 10 = 110, which centred indents by 55.
    const float indent =
        (room - cellSize.x * static_cast<float>(shown) + Gaps(across, spacing.x) - Gaps(shown, spacing.x)) *
        Share(justify);
    const bool fromEnd = cell.x > 0 && justify == Align::end;
    std::vector<Rect> places;
    for (int i = 0; i < Count(items); ++i) {
        // From the end, the first items of a row of four go to columns 3, 2 and so on.
        const int column = fromEnd ? across - 1 - i % across : i % across;
        const Vec2 corner = Vec2i{column, i / across}.ToVec2() * (cellSize + spacing) + Vec2{indent, 0};
        places.push_back(Rect::FromCorners(corner, corner + cellSize));
    }
    return places;
}

}  // namespace gloam
