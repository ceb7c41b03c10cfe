#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orrery::test {
namespace {

class LayoutShapeTest : public NodeGraphTest {
protected:
    NodeBase* layoutOf(std::initializer_list<num2<double>> sizes) {
        NodeBase* shape = add("layoutShape");
        shape->setAttr("resolution", Var(num2<double>{100, 100}));
        for (const num2<double>& size : sizes)
            appendConnected(rectangle(size.x, size.y), shape, "layoutItems", "inputShape");
        return shape;
    }

    static void expectMoves(const PolyMesh& mesh, const std::vector<num2<double>>& moves) {
        ASSERT_EQ(mesh.submeshes.size(), moves.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(mesh.submeshes[i].transform().getTranslateX(), moves[i].x, 1e-4);
            EXPECT_NEAR(mesh.submeshes[i].transform().getTranslateY(), moves[i].y, 1e-4);
        }
    }
};

TEST_F(LayoutShapeTest, ItemsMoveIntoTheirLaidOutRectangles) {
    NodeBase* shape = layoutOf({{10, 10}, {20, 10}});
    NodeBase* row = add("horizontalLayout");
    connect(row, "out", shape, "layout");
    const PolyMesh mesh = meshOf(shape, "polyMesh");
    // Each left edge lands on its target: -50 and -30, centred on y = 0 by the middle alignment.
    expectMoves(mesh, {{-45, 0}, {-20, 0}});
    const orrery::Rect bounds = mesh.geometry()->boundingRect();
    EXPECT_NEAR(bounds.position.x, -50, 1e-4);
    EXPECT_NEAR(bounds.size.x, 50, 1e-4);
}

TEST_F(LayoutShapeTest, WithoutALayoutTheMeasuredRectanglesAreUsed) {
    NodeBase* shape = layoutOf({{10, 10}, {20, 10}});
    shape->setAttr("layoutItems.0.anchorBottom", Var(true));
    const PolyMesh mesh = meshOf(shape, "polyMesh");
    // The centre of the measured rectangle: from the box centre, anchored at y = 0 or the lower edge.
    expectMoves(mesh, {{5, 0}, {10, 5}});
    EXPECT_TRUE(mesh.geometry()->boundingRect().size == (num2<double>{0, 0}));
}

TEST_F(LayoutShapeTest, SkippedAndCollapsedItemsAreLeftOut) {
    NodeBase* shape = layoutOf({{10, 10}, {20, 10}, {30, 10}});
    shape->setAttr("layoutItems.0.useItem", Var(false));
    const int dangling = shape->insertIndexForAttribute("layoutItems", -1);
    (void)dangling;
    NodeBase* row = add("horizontalLayout");
    row->setAttr("spacing", Var(0.0));
    connect(row, "out", shape, "layout");
    expectMoves(meshOf(shape, "polyMesh"), {{-40, 0}, {-15, 0}});
}

TEST_F(LayoutShapeTest, FittingASpacerOfNoSizeKeepsItsScaleFinite) {
    NodeBase* shape = layoutOf({{10, 10}});
    const int spacer = shape->insertIndexForAttribute("layoutItems", -1);
    shape->setAttr("layoutItems." + std::to_string(spacer) + ".isSpacer", Var(1));
    NodeBase* grid = add("gridLayout");
    grid->setAttr("columns", Var(2));
    grid->setAttr("rows", Var(1));
    grid->setAttr("scaleToFit", Var(true));
    connect(grid, "out", shape, "layout");
    const PolyMesh mesh = meshOf(shape, "polyMesh");
    ASSERT_EQ(mesh.submeshes.size(), 2u);
    for (const PolyMesh& item : mesh.submeshes) {
        EXPECT_TRUE(item.transform().isFinite());
    }
    // The rectangle fills its 50 by 100 cell with one ratio: it is scaled by 5.
    EXPECT_NEAR(mesh.submeshes[0].transform().getScaleX(), 5, 1e-5);
}

} // namespace
} // namespace orrery::test
