#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;

PolyMesh square(double x, double side) {
    orrery::Path path;
    path.addScreenRect({x - side / 2, -side / 2}, {side, side});
    return PolyMesh(path, Color(0xffffffffu));
}

// A shape whose mesh has no outline of its own and three 10-wide squares at x 0, 20 and 40 below it; the
// first square holds two 4-wide squares of its own.
class TreeShape : public ShapeNode {
public:
    void setup() override {
        ShapeNode::setup();
        setNodeOutput("polyMesh", &TreeShape::calcShape);
    }

    void calcShape(Var& out, InputManager& manager) {
        PolyMesh* mesh = orrery::heldValue<PolyMesh>(out);
        if (!mesh || !isUsed(manager))
            return;
        *mesh = PolyMesh();
        for (const double x : {0.0, 20.0, 40.0})
            mesh->submeshes.push_back(square(x, 10));
        mesh->submeshes[0].submeshes = {square(-2, 4), square(2, 4)};
        applyCommon(out, manager);
    }
};

class SubMeshBehaviourTest : public BehaviourGraphTest {
protected:
    void SetUp() override {
        BehaviourGraphTest::SetUp();
        NodeDefinition* tree = registry.definition("shape")->createInherited("treeShape");
        tree->setCreator([] { return std::make_unique<TreeShape>(); });
        registry.registerDefinitions(tree);
    }

    PolyMesh deformed(NodeBase* subMesh) {
        NodeBase* shape = add("treeShape");
        appendConnected(subMesh, shape, "deformers");
        return meshOf(shape, "polyMesh");
    }

    static double widthOf(const PolyMesh& mesh) { return mesh.fullBoundingBox().size.x; }
};

TEST_F(SubMeshBehaviourTest, PiecesAtTheChosenLevelsAreScaledAboutTheirCentres) {
    struct Case {
        const char* name;
        short levelMode;
        num2<int> levels;
        double strength;
        std::vector<double> expectedWidths; // the three level-1 squares
        double expectedInnerWidth;          // the first inner square
    };
    const Case cases[] = {
        {"level 1 at full strength", 1, {0, 0}, 100, {20, 20, 20}, 8},
        {"half strength scales by 1.5", 1, {0, 0}, 50, {15, 15, 15}, 6},
        {"level 2 only", 2, {0, 0}, 100, {12, 10, 10}, 8},
        {"levels in either order", 0, {2, 1}, 100, {20, 20, 20}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* subMesh = add("subMesh");
        subMesh->setAttr("levelMode", Var(c.levelMode));
        subMesh->setAttr("levels", Var(c.levels));
        subMesh->setAttr("strength", Var(c.strength));
        subMesh->setAttr("shapeScale", Var(num2<double>{2, 2}));
        const PolyMesh mesh = deformed(subMesh);
        ASSERT_EQ(mesh.submeshes.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(widthOf(mesh.submeshes[i]), c.expectedWidths[i], 1e-3) << "square " << i;
        EXPECT_NEAR(widthOf(mesh.submeshes[0].submeshes[0]), c.expectedInnerWidth, 1e-3);
    }
}

TEST_F(SubMeshBehaviourTest, HiddenPiecesFlattenedPiecesAndOpacity) {
    NodeBase* hide = add("subMesh");
    hide->setAttr("shapeVisibility", Var(false));
    const PolyMesh hidden = deformed(hide);
    for (const PolyMesh& piece : hidden.submeshes)
        EXPECT_FALSE(piece.visible());

    NodeBase* flatten = add("subMesh");
    flatten->setAttr("flattenMeshAtLevel", Var(true));
    flatten->setAttr("levels", Var(num2<int>{1, 2}));
    flatten->setAttr("levelMode", Var(short(0)));
    flatten->setAttr("shapeOpacity", Var(40.0));
    const PolyMesh flat = deformed(flatten);
    EXPECT_TRUE(flat.submeshes[0].submeshes.empty());
    EXPECT_EQ(flat.submeshes[0].geometry()->pointCount(), 12);
    EXPECT_DOUBLE_EQ(flat.submeshes[1].opacity(), 0.4);
}

} // namespace
