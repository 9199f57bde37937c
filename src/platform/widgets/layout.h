// Components that place the children of their widget: in a row, a column or a grid.
#pragma once

#include <span>

#include "platform/widgets/widget.h"

namespace gloam {

enum class Align { start, center, end, stretch };

class Layout : public Component {
public:
    using Items = std::span<Widget* const>;

    Insets padding;

    virtual uint64_t Fingerprint() const = 0;
    // All three work inside the padding. Places are measured from the top left, downwards, and include the margins.
    virtual float WantedWidth(Items items) const = 0;
    virtual float WantedHeight(Items items, float width) const = 0;
    virtual std::vector<Rect> Places(Items items, Vec2 size) const = 0;
};

// What rows and columns share. Children get the size they want; those that `grow` share what is left over and are
// the first to give way when there is too little.
class Stack : public Layout {
public:
    float spacing = 12;
    Align justify = Align::start;  // along the line; `stretch` widens the gaps
    Align align = Align::stretch;  // across it; a child with a size of its own is centred instead of stretched
    bool equal = false;            // all children get the same share of the line

    uint64_t Fingerprint() const override;
};

class Row : public Stack {
public:
    float WantedWidth(Items items) const override;
    float WantedHeight(Items items, float width) const override;
    std::vector<Rect> Places(Items items, Vec2 size) const override;
};

class Column : public Stack {
public:
    float WantedWidth(Items items) const override;
    float WantedHeight(Items items, float width) const override;
    std::vector<Rect> Places(Items items, Vec2 size) const override;
};

// Equal cells, filled row by row.
class GridLayout : public Layout {
public:
    Vec2 cell{104, 104};  // a width of 0 divides the grid's width among its columns; a height of 0 makes them square
    Vec2 spacing{10, 10};
    int columns = 0;  // 0: as many as fit
    // Places the cells in the grid's width; with cells that share it, a lone row that does not fill it. With cells of
    // a width of their own, `end` fills each row from its end, as a panel that mirrors another does.
    Align justify = Align::center;

    uint64_t Fingerprint() const override;
    float WantedWidth(Items items) const override;
    float WantedHeight(Items items, float width) const override;
    std::vector<Rect> Places(Items items, Vec2 size) const override;

private:
    int ColumnsIn(float width) const;
    Vec2 CellIn(float width, int across) const;
};

}  // namespace gloam
