#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

class BooleanAndVoxelizeTest : public BehaviourGraphTest {
protected:
    void addClipping(NodeBase* boolean, NodeBase* shape, int operation, bool enabled = true) {
        const int index = appendConnected(shape, boolean, "clippingShapes", "shape");
        const std::string entry = "clippingShapes." + std::to_string(index);
        boolean->setAttr(entry + ".operation", Var(short(operation)));
        boolean->setAttr(entry + ".enabled", Var(enabled));
    }

    TestRectangle* placed(double width, double height, double x, double y) {
        TestRectangle* shape = rectangle(width, height);
        shape->setAttr("position", Var(num3<double>{x, y, 0}));
        return shape;
    }

    static double area(const PolyMesh& mesh) { return mesh.geometry()->fastArea(); }
};

TEST_F(BooleanAndVoxelizeTest, BooleanCombinesInCompositionSpace) {
    struct Entry {
        double x;
        int operation;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        double expectedArea;
    };
    // A 20 x 20 square at the origin; clipping squares of the same size moved right along x.
    const Case cases[] = {
        {"no entries", {}, 400},
        {"disabled entries only", {{10, 1, false}}, 400},
        {"union", {{10, 0, true}}, 600},
        {"unknown operation unites", {{10, 7, true}}, 600},
        {"difference", {{10, 1, true}}, 200},
        {"intersection", {{10, 2, true}}, 200},
        {"reverse difference", {{10, 3, true}}, 200},
        {"difference then intersection", {{15, 1, true}, {-10, 2, true}}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* boolean = add("boolean");
        for (const Entry& entry : c.entries)
            addClipping(boolean, placed(20, 20, entry.x, 0), entry.operation, entry.enabled);
        TestRectangle* shape = rectangle(20, 20);
        appendConnected(boolean, shape, "deformers");
        EXPECT_NEAR(area(meshOf(shape, "polyMesh")), c.expectedArea, 1e-3);
    }

    // The deformed shape's own placement is taken out again: its mesh stays in its own space.
    NodeBase* boolean = add("boolean");
    addClipping(boolean, placed(20, 20, 110, 0), 1);
    TestRectangle* moved = placed(20, 20, 100, 0);
    appendConnected(boolean, moved, "deformers");
    const orrery::Rect box = meshOf(moved, "polyMesh").fullBoundingBox();
    EXPECT_NEAR(box.position.x, -10, 1e-3);
    EXPECT_NEAR(box.size.x, 10, 1e-3);
}

TEST_F(BooleanAndVoxelizeTest, VoxelizeFillsTheGridCellsInside) {
    struct Case {
        const char* name;
        double width;
        double size;
        double scale;
        int expectedSquares;
        double expectedArea;
    };
    // Rectangles 10 high; each square adds four points, and squares on the last centres reach past the
    // bounds.
    const Case cases[] = {
        {"cells tile", 40, 10, 1, 4, 400},
        {"half squares leave gaps", 40, 10, 0.5, 4, 100},
        {"negative scale as positive", 40, 10, -1, 4, 400},
        {"95 wide rounds up to 10 columns", 95, 10, 1, 10, 1000},
        {"94 wide rounds down to 9", 94, 10, 1, 9, 900},
        {"narrower than a cell", 4, 10, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* voxelize = add("voxelize");
        voxelize->setAttr("size", Var(c.size));
        voxelize->setAttr("voxelScale", Var(c.scale));
        TestRectangle* shape = rectangle(c.width, 10);
        appendConnected(voxelize, shape, "deformers");
        const PolyMesh mesh = meshOf(shape, "polyMesh");
        EXPECT_EQ(mesh.geometry()->pointCount(), 4 * c.expectedSquares);
        EXPECT_NEAR(area(mesh), c.expectedArea, 1e-3);
    }

    NodeBase* fine = add("voxelize");
    fine->setAttr("size", Var(0.5));
    TestRectangle* shape = rectangle(40, 10);
    appendConnected(fine, shape, "deformers");
    EXPECT_EQ(meshOf(shape, "polyMesh").geometry()->pointCount(), 4);
}

TEST_F(BooleanAndVoxelizeTest, AHugeGridIsCoarsenedWithOneWarning) {
    NodeBase* voxelize = add("voxelize");
    voxelize->setAttr("size", Var(1.0));
    TestRectangle* shape = rectangle(1e5, 1e5);
    appendConnected(voxelize, shape, "deformers");
    EXPECT_LE(meshOf(shape, "polyMesh").geometry()->pointCount(), 4 * 4'000'000);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.text.find("voxel grid cells limited to 4000000") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

} // namespace
