#include "tests/core/nodes/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::LayoutTest;

class GridLayoutTest : public LayoutTest {
protected:
    GridLayoutGroup* grid(num2<int> maximum, num2<int> spacing) {
        auto* group = layout<GridLayoutGroup>("gridLayoutGroup", maximum);
        group->setAttr("spacing", Var(spacing));
        return group;
    }

    GridLayoutRow* gridRow(NodeBase* parent, const std::vector<double>& widths, double height = 10) {
        auto* row = layout<GridLayoutRow>("gridLayoutRow", {1000, 1000}, parent);
        // A new child goes to the top of the layer list, so the last one made comes first.
        for (auto width = widths.rbegin(); width != widths.rend(); ++width)
            rectangle(*width, height, row);
        return row;
    }

    static std::vector<ShapeNode*> cells(GridLayoutRow* row) { return row->getLayoutChildren(); }

    // The row's outputs pulled as its grid pulls them, under an offer.
    static std::vector<num2<int>> columnWidthsOf(GridLayoutRow* row, context::LayoutOffer offer,
                                                 std::vector<num2<int>> start = {}) {
        InputManager manager(row->getNodeAttribute("polyMesh"), nullptr, false);
        const context::Scope<context::SizeConstraints> offered(manager, std::move(offer));
        manager.pull(row->getNodeAttribute("outColumnWidths"), start);
        return start;
    }

    static num2<int> rowSizeOf(GridLayoutRow* row, context::LayoutOffer offer, num2<int> start = {-1, -1}) {
        InputManager manager(row->getNodeAttribute("polyMesh"), nullptr, false);
        const context::Scope<context::SizeConstraints> offered(manager, std::move(offer));
        orrery::LayoutDrawData data;
        data.layoutSize = start;
        manager.pull(row->getNodeAttribute("outLayoutSize"), data);
        return data.layoutSize;
    }

    static context::LayoutOffer offer(double width, std::vector<int> columns, double spacing = 0) {
        context::LayoutOffer value;
        value.width = width;
        value.height = 1000;
        value.spacing = spacing;
        value.columnWidths = std::move(columns);
        return value;
    }
};

TEST_F(GridLayoutTest, RowsShareTheWidestCellOfEachColumn) {
    auto* group = grid({400, 300}, {10, 10});
    auto* second = gridRow(group, {20, 70});
    auto* first = gridRow(group, {30, 40});
    EXPECT_EQ(sizeOf(group), (num2<int>{110, 30}));
    // Column 0 spans [-55, -25], column 1 [-15, 55]; centred cells.
    expectTranslation(cells(first)[0], {-40, 0});
    expectTranslation(cells(first)[1], {20, 0});
    expectTranslation(cells(second)[0], {-40, 0});
    expectTranslation(cells(second)[1], {20, 0});
    expectTranslation(first, {0, 10});
    expectTranslation(second, {0, -10});
}

TEST_F(GridLayoutTest, TheGridMovesChildrenOnlyVerticallyAndKeepsThemInTheBox) {
    struct Case {
        const char* name;
        std::vector<num2<double>> children;
        std::vector<double> placedY;
        num2<int> size;
    };
    const Case cases[] = {
        {"plain shapes stack and keep their own x", {{30, 10}, {50, 20}}, {10, -5}, {50, 30}},
        {"a child taller than the box is centred", {{10, 500}}, {0}, {10, 100}},
        // Unclamped they would sit at 40 and, moved up by the overlap of 60, at 20.
        {"children sticking out are pulled back to the edge; overlap moves them closer",
         {{10, 80}, {10, 80}},
         {10, 10},
         {10, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = grid({100, 100}, {0, 0});
        std::vector<ShapeNode*> children;
        for (auto size = c.children.rbegin(); size != c.children.rend(); ++size)
            children.insert(children.begin(), rectangle(size->x, size->y, group));
        EXPECT_EQ(sizeOf(group), c.size);
        for (size_t i = 0; i < children.size(); ++i)
            expectTranslation(children[i], {0, c.placedY[i]});
    }
}

TEST_F(GridLayoutTest, ChildrenOutsideTheBoxTouchItsEdge) {
    auto* group = grid({100, 100}, {0, 0});
    group->setAttr("margins", Var(num4<int>{0, -50, 0, 0}));
    auto* child = rectangle(10, 20, group);
    // The cursor starts at half the content less the top margin, 10 + 50, which would put the centre at 50;
    // the child is pulled back so that its top touches the box's top at 50.
    EXPECT_EQ(sizeOf(group), (num2<int>{10, 20}));
    expectTranslation(child, {0, 40});
}

TEST_F(GridLayoutTest, AnEmptyGridReportsItsBoundedMaximum) {
    auto* group = grid({120, 80}, {5, 5});
    group->setAttr("minimumSize", Var(num2<int>{200, 10}));
    EXPECT_EQ(sizeOf(group), (num2<int>{200, 80}));
}

TEST_F(GridLayoutTest, SpacersStretchButTheReportedHeightLeavesOutStretchAndMargins) {
    auto* group = grid({100, 100}, {0, 0});
    group->setAttr("margins", Var(num4<int>{0, 5, 0, 5}));
    auto* bottom = rectangle(10, 10, group);
    spacer(group, {0, 0}, true);
    auto* top = rectangle(10, 10, group);
    // Available 90, content 20: the spacer gets 70, but the cursor starts at half the content less the
    // top margin, so the bottom child would leave the box and is pulled back to its edge.
    EXPECT_EQ(sizeOf(group), (num2<int>{10, 20}));
    expectTranslation(top, {0, 0});
    expectTranslation(bottom, {0, -45});
}

TEST_F(GridLayoutTest, ARowActsOnlyInsideAGridAndUnderAnOffer) {
    auto* loose = gridRow(nullptr, {30, 40});
    cells(loose)[0]->setAttr("layoutTransform", Var(SkMatrix::Translate(3, 3)));
    EXPECT_EQ(columnWidthsOf(loose, offer(500, {}), {{1, 1}}), (std::vector<num2<int>>{{1, 1}}));
    EXPECT_EQ(rowSizeOf(loose, offer(500, {30, 40})), (num2<int>{-1, -1}));
    expectTranslation(cells(loose)[0], {3, 3});

    auto* group = grid({400, 300}, {0, 0});
    auto* row = gridRow(group, {30, 40});
    // Its own pulls after each change, without an offer, leave its outputs empty.
    EXPECT_TRUE(row->getAttr("outColumnWidths").as<std::vector<num2<int>>>().empty());
    // Fewer shared columns than cells: nothing is written.
    EXPECT_EQ(rowSizeOf(row, offer(500, {30})), (num2<int>{-1, -1}));
    auto* empty = layout<GridLayoutRow>("gridLayoutRow", {100, 100}, group);
    EXPECT_EQ(columnWidthsOf(empty, offer(500, {}), {{2, 2}}), (std::vector<num2<int>>{{2, 2}}));
}

TEST_F(GridLayoutTest, RowCellsFollowTheirAlignmentsAndTheRowsRules) {
    auto* group = grid({400, 300}, {0, 0});
    auto* row = gridRow(group, {10, 20, 10});
    const std::vector<ShapeNode*> children = cells(row);
    row->setAttr("minimumColumnWidth", Var(25));
    EXPECT_EQ(columnWidthsOf(row, offer(500, {})), (std::vector<num2<int>>{{25, 10}, {25, 10}, {25, 10}}));

    struct Case {
        const char* name;
        short horizontal;
        short vertical;
        num2<double> pivot;
        num2<double> placed;
    };
    // Columns of 40 with spacing 10: T = 140, the middle column spans [-20, 20].
    const Case cases[] = {
        {"left", 1, 2, {0, 0}, {-10, 0}},
        {"centre", 2, 2, {0, 0}, {0, 0}},
        {"right", 3, 2, {0, 0}, {10, 0}},
        {"by pivot: the column centre whatever the pivot", 0, 0, {4, 3}, {0, 0}},
        {"top", 2, 1, {0, 0}, {0, 0}},
        {"bottom", 2, 3, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        children[1]->setAttr("horizontalLayoutAlignment", Var(c.horizontal));
        children[1]->setAttr("verticalLayoutAlignment", Var(c.vertical));
        children[1]->setAttr("pivot", Var(c.pivot));
        EXPECT_EQ(rowSizeOf(row, offer(500, {40, 40, 40}, 10)), (num2<int>{140, 10}));
        expectTranslation(children[1], c.placed);
    }

    // An excluded cell adds no width but keeps its gap; the row clamps children into the offered width.
    children[1]->setAttr("horizontalLayoutAlignment", Var(short(2)));
    children[1]->setAttr("verticalLayoutAlignment", Var(short(2)));
    children[1]->setAttr("pivot", Var(num2<double>{0, 0}));
    children[1]->setAttr("excludeFromLayout", Var(true));
    children[1]->setAttr("layoutTransform", Var(SkMatrix::Translate(7, 7)));
    EXPECT_EQ(rowSizeOf(row, offer(500, {40, 40, 40}, 10)), (num2<int>{100, 10}));
    expectTranslation(children[1], {7, 7});
    expectTranslation(children[2], {30, 0});
    rowSizeOf(row, offer(60, {40, 40, 40}, 10));
    expectTranslation(children[2], {25, 0});
    expectTranslation(children[0], {-25, 0});
}

TEST_F(GridLayoutTest, AZeroWidthSpacerIsNotMovedButItsColumnCounts) {
    auto* group = grid({400, 300}, {0, 0});
    auto* row = layout<GridLayoutRow>("gridLayoutRow", {1000, 1000}, group);
    auto* cell = rectangle(10, 10, row);
    auto* gap = spacer(row);
    gap->setAttr("layoutTransform", Var(SkMatrix::Translate(1, 1)));
    EXPECT_EQ(rowSizeOf(row, offer(500, {30, 10})), (num2<int>{40, 10}));
    expectTranslation(gap, {1, 1});
    expectTranslation(cell, {15, 0});
}

} // namespace
