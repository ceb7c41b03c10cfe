#include "core/nodes/data/LayoutFunctor.h"
#include "core/nodes/layouts/GridLayout.h"
#include "core/nodes/layouts/LayoutItemOrder.h"
#include "core/nodes/layouts/RowLayout.h"
#include "tests/core/nodes/NodeTestSupport.h"
#include "tests/core/nodes/RectsNear.h"

#include <gtest/gtest.h>

#include <optional>

namespace orrery::test {
namespace {

struct Item {
    num2<double> position{0, 0};
    num2<double> size{0, 0};
    double alignment = 0.0;
    int columnSpan = 1;
    int rowSpan = 1;
    std::optional<num2<double>> cell = std::nullopt;
};

struct Laid {
    std::vector<Rect> rects;
    RowSettings settings{0};
    Rect bounds;
};

template <typename Layout> Laid lay(const Layout& layout, const std::vector<Item>& items, num2<double> size) {
    Laid laid;
    laid.settings = RowSettings(items.size());
    for (const Item& item : items) {
        Rect rect;
        rect.position = item.position;
        rect.size = item.size;
        laid.rects.push_back(rect);
        laid.settings.verticalAlignments.push_back(item.alignment);
        laid.settings.horizontalAlignments.push_back(item.alignment);
        laid.settings.columnSpans.push_back(item.columnSpan);
        laid.settings.rowSpans.push_back(item.rowSpan);
        laid.settings.useCells.push_back(item.cell.has_value());
        if (item.cell)
            laid.settings.cellPositions.push_back(*item.cell);
        else
            laid.settings.cellPositions.push_back({0, 0});
    }
    bool anyCell = false;
    for (const Item& item : items)
        anyCell = anyCell || item.cell.has_value();
    if (!anyCell)
        laid.settings.cellPositions.clear();
    layout(laid.rects, laid.settings, size, laid.bounds);
    return laid;
}

void expectRects(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
    expectRectsNear(actual, expected, 1e-9);
}

Rect rect(double x, double y, double w, double h) {
    return rectAt(x, y, w, h);
}

TEST(LayoutItemOrder, ShuffleThenReverse) {
    EXPECT_EQ(layoutItemOrder(4, false, false, 0), (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(layoutItemOrder(4, false, true, 0), (std::vector<size_t>{3, 2, 1, 0}));
    const std::vector<size_t> shuffled = layoutItemOrder(10, true, false, 0);
    EXPECT_EQ(shuffled, (std::vector<size_t>{9, 5, 8, 4, 2, 7, 6, 0, 3, 1}));
    EXPECT_EQ(layoutItemOrder(10, true, true, 0), (std::vector<size_t>{1, 3, 0, 6, 7, 2, 4, 8, 5, 9}));
    EXPECT_NE(layoutItemOrder(10, true, false, 1), shuffled);
    EXPECT_EQ(layoutItemOrder(1, true, false, 5), (std::vector<size_t>{0}));
    EXPECT_TRUE(layoutItemOrder(0, true, true, 5).empty());
}

TEST(RowLayoutTest, Rows) {
    const auto row = [](double spacing, num2<double> padding = {0, 0}, bool autoSpacing = false,
                        int invert = 0) {
        RowLayout layout;
        layout.spacing = spacing;
        layout.paddingLR = padding;
        layout.autoSpacing = autoSpacing;
        layout.invert = invert;
        return layout;
    };
    const struct {
        const char* name;
        RowLayout layout;
        std::vector<Item> items;
        std::vector<Rect> rects;
    } cases[] = {
        {"moves to the padded start, a gap apart",
         row(10, {5, 5}),
         {{{3, 0}, {10, 10}}, {{7, 0}, {20, 10}}},
         {rect(-48, -50, 10, 10), rect(-32, -50, 20, 10)}},
        {"auto spacing ends on the far edge",
         row(0, {0, 0}, true),
         {{{0, 0}, {20, 10}}, {{0, 0}, {20, 10}}, {{0, 0}, {20, 10}}},
         {rect(-50, -50, 20, 10), rect(-10, -50, 20, 10), rect(30, -50, 20, 10)}},
        {"auto spacing of one item", row(0, {0, 0}, true), {{{0, 0}, {20, 10}}}, {rect(-50, -50, 20, 10)}},
        {"a spacer takes the room left",
         row(10),
         {{{0, 0}, {10, 10}}, {{0, 0}, {0, 0}}, {{0, 0}, {20, 10}}},
         {rect(-50, -50, 10, 10), rect(-29.9999, -49.9999, 50, 0.0002), rect(30, -50, 20, 10)}},
        {"two spacers share it, and auto spacing is ignored",
         row(10, {0, 0}, true),
         {{{0, 0}, {0, 10}}, {{0, 0}, {10, 10}}, {{0, 0}, {0, 10}}},
         {rect(-49.9999, -50, 35, 10), rect(-5, -50, 10, 10), rect(15.0001, -50, 35, 10)}},
        {"inverted to the far end",
         row(10, {0, 0}, false, 1),
         {{{0, 0}, {10, 10}}, {{0, 0}, {20, 10}}},
         {rect(20, -50, 10, 10), rect(40, -50, 20, 10)}},
        {"no inversion behind a collapsed first item",
         row(10, {0, 0}, false, 1),
         {{{0, 0}, {0, 10}}, {{0, 0}, {20, 10}}},
         {rect(-49.9999, -50, 70, 10), rect(30, -50, 20, 10)}},
        {"alignment centres and tops",
         row(0),
         {{{0, 0}, {10, 10}, 0.5}, {{0, 0}, {10, 10}, 1.0}},
         {rect(-50, -5, 10, 10), rect(-40, 40, 10, 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRects(lay(c.layout, c.items, {100, 100}).rects, c.rects);
    }
}

TEST(RowLayoutTest, ColumnsHangDownFromTheTop) {
    RowLayout layout;
    layout.vertical = true;
    layout.spacing = 10;
    layout.paddingTB = {5, 0};
    const Laid laid = lay(layout, {{{0, 0}, {10, 10}, 1.0}, {{0, 0}, {10, 20}}}, {100, 100});
    expectRects(laid.rects, {rect(40, 35, 10, 10), rect(-50, 5, 10, 20)});
}

TEST(RowLayoutTest, BoundsCoverTheItemsWithinTheArea) {
    RowLayout layout;
    layout.spacing = 10;
    layout.paddingLR = {5, 5};
    EXPECT_EQ(lay(layout, {}, {100, 100}).bounds.size, (num2<double>{0, 0}));
    const Laid laid = lay(layout, {{{0, 0}, {10, 10}}, {{0, 0}, {20, 10}}}, {100, 100});
    // From the first item's left edge, less the padding, to the start of the next item, plus the padding.
    EXPECT_NEAR(laid.bounds.position.x, -50, 1e-9);
    EXPECT_NEAR(laid.bounds.size.x, 60, 1e-9);
    const Laid wide = lay(layout, {{{0, 0}, {90, 10}}, {{0, 0}, {90, 10}}}, {100, 100});
    EXPECT_EQ(wide.bounds.size.x, 100);
}

GridCells grid3x2(short direction = 0) {
    GridCells grid;
    grid.columns = 3;
    grid.rows = 2;
    grid.direction = direction;
    return grid;
}

// Cells of 100 by 100 in a 300 by 200 area: column c, row r lies at (-150 + 100 c, -100 r).
Rect cell(int column, int row, int columns = 1, int rows = 1) {
    return rect(-150 + 100 * column, -100 * (row + rows - 1), 100 * columns, 100 * rows);
}

TEST(GridCellsLayout, ItemsFlowIntoFreeBlocks) {
    const Item one{{7, 7}, {1, 1}};
    Item twoWide = one;
    twoWide.columnSpan = 2;
    Item twoHigh = one;
    twoHigh.rowSpan = 2;
    Item atCell = one;
    atCell.cell = num2<double>{1.9, 0};
    Item outside = one;
    outside.cell = num2<double>{-1, 5};
    Item farOutside = one;
    farOutside.cell = num2<double>{1e300, -1e300};
    const struct {
        const char* name;
        short direction;
        std::vector<Item> items;
        std::vector<Rect> rects;
    } cases[] = {
        {"row by row",
         0,
         {one, one, one, one, one, one},
         {cell(0, 0), cell(1, 0), cell(2, 0), cell(0, 1), cell(1, 1), cell(2, 1)}},
        {"column by column",
         1,
         {one, one, one, one, one, one},
         {cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1), cell(2, 0), cell(2, 1)}},
        {"a full grid starts over where the cursor stands",
         0,
         {one, one, one, one, one, one, one, one},
         {cell(0, 0), cell(1, 0), cell(2, 0), cell(0, 1), cell(1, 1), cell(2, 1), cell(2, 1), cell(0, 0)}},
        {"a wide block skips the end of a row",
         0,
         {one, one, twoWide},
         {cell(0, 0), cell(1, 0), cell(0, 1, 2)}},
        {"a block leaving the grid ends the pass",
         0,
         {one, one, one, twoHigh, one},
         {cell(0, 0), cell(1, 0), cell(2, 0), Rect(), rect(7, 7, 1, 1)}},
        {"a manual cell is taken as given", 0, {one, atCell, one}, {cell(0, 0), cell(1, 0), cell(2, 0)}},
        {"manual cells outside fall back to the first",
         0,
         {outside, farOutside, one},
         {cell(0, 0), cell(0, 0), cell(1, 0)}},
        {"a span past the grid", 0, {{{0, 0}, {1, 1}, 0, 5, 1}}, {cell(0, 0, 5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRects(lay(grid3x2(c.direction), c.items, {300, 200}).rects, c.rects);
    }
}

TEST(GridCellsLayout, SettingsForTheConsumer) {
    GridCells grid = grid3x2();
    grid.scaleToFit = true;
    grid.keepAspectRatio = false;
    grid.scaleMultiplier = 0.5;
    grid.cellMargins = 60;
    const Item one{{0, 0}, {1, 1}};
    Item twoHigh = one;
    twoHigh.rowSpan = 2;
    const Laid laid = lay(grid, {one, one, one, twoHigh, one}, {300, 200});
    EXPECT_TRUE(laid.settings.scaleToFit);
    EXPECT_FALSE(laid.settings.keepAspectRatio);
    EXPECT_EQ(laid.settings.scales, (std::vector<double>{0.5, 0.5, 0.5, 0.5, 1.0}));
    // Margins beyond half a cell fold the rectangle over.
    expectRects({laid.rects[0]}, {rect(-110, 40, 20, 20)});
    const Laid none = lay(grid, {}, {300, 200});
    EXPECT_FALSE(none.settings.scaleToFit);
    EXPECT_EQ(none.bounds.size, (num2<double>{0, 0}));
}

class LayoutNodeTest : public NodeGraphTest {};

// The nodes hand their values to the layouts they output, and a call changes nothing of the node's.
TEST_F(LayoutNodeTest, NodesOutputTheirLayouts) {
    NodeBase* row = add("horizontalLayout");
    row->setAttr("spacing", Var(10.0));
    row->setAttr("paddingLR", Var(num2<double>{5, 5}));
    NodeBase* grid = add("gridLayout");
    grid->setAttr("columns", Var(3));
    grid->setAttr("rows", Var(0));
    NodeBase* column = add("verticalLayout");
    column->setAttr("spacing", Var(0.0));
    const struct {
        NodeBase* node;
        std::vector<Rect> rects;
    } cases[] = {
        {row, {rect(-45, -50, 10, 10), rect(-25, -50, 20, 10)}},
        {grid, {rect(-50, -50, 100.0 / 3, 100), rect(-50 + 100.0 / 3, -50, 100.0 / 3, 100)}},
        {column, {rect(-50, 40, 10, 10), rect(-50, 30, 20, 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node->getType());
        const LayoutFunctor functor = c.node->getAttr("out").as<LayoutFunctor>();
        ASSERT_TRUE(functor.layout);
        for (int call = 0; call < 2; ++call)
            expectRects(lay(functor.layout, {{{0, 0}, {10, 10}}, {{0, 0}, {20, 10}}}, {100, 100}).rects,
                        c.rects);
    }
}

} // namespace
} // namespace orrery::test
